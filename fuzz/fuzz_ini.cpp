// Ini files (read from a file only): an accepted file answers lookups, takes a new
// key, is saved and read again, and the new key reads back as it was set.
#include <cstdlib>

#include "fuzzkit.h"
#include "tovinifile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const fuzzkit::ScratchFile input("in.ini");
    static const fuzzkit::ScratchFile output("out.ini");
    TOVIniFile* ini = TOVIniFile::Create();
    if (ini->LoadFmFile(input.Write(data, size)) == 0) {
        TOVString value;
        TOVStrings keys;
        ini->GetKey(TOVString(u"StdInfo\\ServerURL"), value);
        ini->GetKey(TOVString(u"Volume"), value);
        ini->GetSectionKeys(TOVString(u"StdInfo"), keys);
        ini->GetSectionKeys(TOVString(u""), keys);
        ini->SetKey(TOVString(u"StdInfo\\Language"), TOVString(u"2"), 0);
        ini->CreateKey(TOVString(u"Fuzz\\Key"), TOVString(u"v1"));
        if (ini->SaveToFile(output.Path()) == 0) {
            TOVIniFile* again = TOVIniFile::Create();
            TOVString back;
            if (again->LoadFmFile(output.Path()) != 0 || again->GetKey(TOVString(u"Fuzz\\Key"), back) != 0 ||
                !(back == u"v1"))
                std::abort();  // a saved key must read back
            again->Release();
        }
    }
    ini->Release();
    return 0;
}
