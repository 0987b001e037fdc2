#pragma once
#include <cstdint>

#include "tovid.h"
#include "tovstring.h"
#include "tovstrings.h"
#include "trvlobbymsg.h"
#include "trvlobbymsgids.h"

// Chat, phrase lists and system texts.

// MSG_CHAT_SEND and MSG_CHAT_MESSAGE. Written, the text follows the chat
// rules: typed text (phrase 0) goes out cut to CHAT_TEXT_LIMIT units, a phrase
// or an invitation (phrase 1 or more) as the one blank " ".
struct TRVChatMsg : TRVLobbyMsg<TRVChatMsg> {
    int32_t kind = CHAT_KIND_LOBBY;
    int32_t phrase = 0;  // 0 typed text; n the n-th phrase of the kind's list
    TOVString text;
    TOVString nickname;  // the sender's
    TOVId sender;
    TOVId target;
    void Fields(TRVMsgCodec& c);

    // The text that goes out for this phrase number and typed text.
    static TOVString SentText(int32_t phrase, const TOVString& typed);
    // The first limit units of text; a surrogate pair that the limit would
    // split is left out whole.
    static TOVString Cut(const TOVString& text, int limit);
};

// MSG_PRIVATE_CHAT, which the play screen shows.
struct TRVPrivateChatMsg : TRVLobbyMsg<TRVPrivateChatMsg> {
    int32_t phrase = 0;  // in the private list
    TOVString text;
    TOVString senderName;
    void Fields(TRVMsgCodec& c);
};

// MSG_PHRASE_LISTS.
struct TRVPhraseListsMsg : TRVLobbyMsg<TRVPhraseListsMsg> {
    TOVStrings lobby;
    TOVStrings table;
    TOVStrings privateChat;
    TOVStrings game;  // table phrases in the game
    void Fields(TRVMsgCodec& c);
};

// MSG_SYSTEM_TEXT: the text comes only with result 0.
struct TRVSystemTextMsg : TRVLobbyMsg<TRVSystemTextMsg> {
    int32_t result = 0;
    TOVString text;
    void Fields(TRVMsgCodec& c);
};
