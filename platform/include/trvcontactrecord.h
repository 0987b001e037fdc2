#pragma once
#include <cstdint>

#include "tovstring.h"
#include "tovstringmap.h"

// One entry of the host's contact list, as TOVContactList::GetContact fills it.
struct TRVContactRecord {
    TOVString id;           // the contact's id text: high word "-" low word, decimal
    TOVString displayText;  // the text the contact is shown with
    int32_t status = 0;
    TOVString nickname;
    TOVString phone;
    TOVString email;
    TOVString note;
    int32_t flags = 0;
    TOVStringMap properties{4};
};
