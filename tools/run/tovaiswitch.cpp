#include "tovaiswitch.h"

#include "tovinifile.h"
#include "tovruntext.h"

namespace {

const char16_t* AI_KEY = u"TRV\\AI";

// Loads the file (a missing one is an empty ini), sets the key and saves it.
int SetKey(const std::string& path, const TOVString& key, const TOVString& value, bool* hadValue,
           std::u16string* previous)
{
    TOVIniFile* ini = TOVIniFile::Create();
    if (!ini) return -1;
    const TOVString file = TOVRunText::ToTov(path);
    ini->LoadFmFile(file);
    if (hadValue) {
        TOVString old;
        *hadValue = ini->GetKey(key, old) == 0;
        *previous = std::u16string(old.GetBuffer(), static_cast<size_t>(old.GetLength()));
    }
    int result = ini->SetKey(key, value, 1) == 0 && ini->SaveToFile(file) == 0 ? 0 : -1;
    ini->Release();
    return result;
}

}  // namespace

std::string TOVAiSwitch::SaveFilePath(const std::string& saveDir) { return saveDir + "/K47Tarvelo/GameSave.cfg"; }

int TOVAiSwitch::WriteKey(const std::string& saveDir, const std::string& key, const std::string& value)
{
    return SetKey(SaveFilePath(saveDir), TOVRunText::ToTov(key), TOVRunText::ToTov(value), nullptr, nullptr);
}

int TOVAiSwitch::Apply(const std::string& saveDir)
{
    path = SaveFilePath(saveDir);
    applied = SetKey(path, AI_KEY, u"1", &hadValue, &previous) == 0;
    return applied ? 0 : -1;
}

int TOVAiSwitch::Restore()
{
    if (!applied) return 0;
    applied = false;
    // The ini class cannot remove a key: a key that was missing goes back to its
    // default, 0 (off), which the module reads the same way.
    const TOVString value = hadValue ? TOVString(static_cast<int>(previous.size()), previous.c_str()) : TOVString(u"0");
    return SetKey(path, AI_KEY, value, nullptr, nullptr);
}
