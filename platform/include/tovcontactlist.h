#pragma once
#include "tovstring.h"
#include "tovstrings.h"
#include "trvcontactrecord.h"

// The host's contact list (OBJID_CONTACT_LIST); owned by the host. Contacts are
// known by their id text (high word "-" low word, decimal).
class TOVContactList {
public:
    // Replaces ids with the id texts of every contact; returns their number.
    virtual int GetContactIds(TOVStrings& ids) = 0;
    // Adds a contact (or changes the display text of one already there); 0, or -1
    // when the list cannot be kept.
    virtual int AddContact(const TOVString& idText, const TOVString& displayText) = 0;
    // 0 and the record filled, or -1 when there is no such contact.
    virtual int GetContact(const TOVString& idText, TRVContactRecord& record) = 0;

protected:
    ~TOVContactList() = default;
};
