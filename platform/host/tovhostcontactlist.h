#pragma once
#include "tovcontactlist.h"

class TOVIniFile;

// The host's contact list, kept in an ini file of the save folder: section
// "Contacts", one key per contact (its id text) with the display text as value.
// Without a file path the list lives in memory only.
class TOVHostContactList : public TOVContactList {
public:
    // Loads the file when it exists.
    explicit TOVHostContactList(const TOVString& filePath);
    ~TOVHostContactList();
    TOVHostContactList(const TOVHostContactList&) = delete;
    TOVHostContactList& operator=(const TOVHostContactList&) = delete;

    int GetContactIds(TOVStrings& ids) override;
    // Written to the file (atomically) at once.
    int AddContact(const TOVString& idText, const TOVString& displayText) override;
    int GetContact(const TOVString& idText, TRVContactRecord& record) override;

    const TOVString& GetFilePath() const { return path; }

private:
    static TOVString KeyOf(const TOVString& idText);
    TOVString path;
    TOVIniFile* ini = nullptr;
};
