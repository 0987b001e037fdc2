/*
 * Serves contacts from an in-memory ini object that is loaded once and, when a path was given,
 * saved after each contact AddContact creates. Without the ini object, lookups and additions fail
 * and the id list is empty.
 */
#include "tovhostcontactlist.h"

#include "tovinifile.h"

TOVHostContactList::TOVHostContactList(const TOVString& filePath) : path(filePath), ini(TOVIniFile::Create())
{
    if (ini && path.GetLength() > 0) ini->LoadFmFile(path);
}

TOVHostContactList::~TOVHostContactList()
{
    if (ini) ini->Release();
}

// Id "42" becomes "Contacts\42": section, backslash, key.
TOVString TOVHostContactList::KeyOf(const TOVString& idText) { return TOVString(u"Contacts\\") + idText; }

int TOVHostContactList::GetContactIds(TOVStrings& ids)
{
    ids.RemoveAll();
    return ini ? ini->GetSectionKeys(u"Contacts", ids) : 0;
}

int TOVHostContactList::AddContact(const TOVString& idText, const TOVString& displayText)
{
    if (!ini || idText.GetLength() == 0) return -1;
    if (ini->CreateKey(KeyOf(idText), displayText) != 0) return -1;
    // The contact is in memory by now, so a save error is returned but does not take it out.
    return path.GetLength() > 0 ? ini->SaveToFile(path) : 0;
}

int TOVHostContactList::GetContact(const TOVString& idText, TRVContactRecord& record)
{
    TOVString text;
    if (!ini || idText.GetLength() == 0 || ini->GetKey(KeyOf(idText), text) != 0) return -1;
    record.id = idText;
    record.displayText = text;
    // The ini holds one text per contact, so it fills both name fields.
    record.nickname = text;
    return 0;
}
