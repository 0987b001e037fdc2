/*
 * Lays out the chat, phrase list and system text bodies, and applies the rules for outgoing chat
 * text while a message is written. Received text is stored as it comes.
 */
#include "trvchatmsgs.h"

namespace {

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

TOVString TRVChatMsg::Cut(const TOVString& text, int limit)
{
    if (text.GetLength() <= limit) return text;
    const char16_t* units = text.GetBuffer();
    int n = limit;
    // With limit 5 and a pair in units 4 and 5, n drops to 4. units[n] is readable because the
    // text is longer than limit.
    if (n > 0 && IsHighSurrogate(units[n - 1]) && IsLowSurrogate(units[n])) --n;
    return text.Left(n);
}

TOVString TRVChatMsg::SentText(int32_t phrase, const TOVString& typed)
{
    return phrase == 0 ? Cut(typed, CHAT_TEXT_LIMIT) : TOVString(u" ");
}

void TRVChatMsg::Fields(TRVMsgCodec& c)
{
    c.Int(kind);
    c.Int(phrase);
    if (c.IsReading()) {
        c.String(text);
    } else {
        // A separate copy is sent, so writing leaves the text member unchanged.
        TOVString sent = SentText(phrase, text);
        c.String(sent);
    }
    c.String(nickname);
    c.Id(sender);
    c.Id(target);
}

void TRVPrivateChatMsg::Fields(TRVMsgCodec& c)
{
    c.UnusedInt();
    c.Int(phrase);
    c.String(text);
    c.String(senderName);
}

void TRVPhraseListsMsg::Fields(TRVMsgCodec& c)
{
    c.List(lobby);
    c.List(table);
    c.List(privateChat);
    c.List(game);
}

void TRVSystemTextMsg::Fields(TRVMsgCodec& c)
{
    c.Int(result);
    if (result == 0) c.String(text);
}
