/*
 * Builds one shared handler on first use; it answers 0 without reading the message.
 */
#include "trvhubdrophandler.h"

TRVHubDropHandler* TRVHubDropHandler::Get()
{
    static TRVHubDropHandler handler;
    return &handler;
}

int TRVHubDropHandler::OnHubMessage(uint32_t msgId, const void* body, int length)
{
    (void)msgId;
    (void)body;
    (void)length;
    return 0;
}
