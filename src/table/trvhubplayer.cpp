/*
 * Keeps the latest accepted message body, cut to the buffer's size.
 */
#include "trvhubplayer.h"

#include <cstring>

int TRVHubPlayer::OnHubMessage(uint32_t msgId, const void* body, int length)
{
    // The top four bits are ignored: 0x30000000 passes, 0x30000001 does not.
    if ((msgId & 0x0FFFFFFF) != 0) return 0;
    int n = length < 0 || !body ? 0 : (length < MESSAGE_CAPACITY ? length : MESSAGE_CAPACITY);
    if (n > 0) std::memcpy(message, body, static_cast<size_t>(n));
    messageLength = n;
    return 0;
}
