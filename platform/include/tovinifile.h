#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tovioobject.h"
#include "tovstrings.h"

// An ini file: "[Section]" lines and "Key=Value" lines, comment lines starting with
// ';' or '#', blank lines. UTF-8, with or without a byte-order mark; lines of any
// length; LF or CRLF. Keys are addressed as one text, "Section\Key" (split at the
// first backslash; a key before the first section is addressed by its bare name).
// Section and key names match without regard to ASCII case; spaces around names and
// values are dropped; a value is everything after the first '='. A line that is none
// of the above is skipped by the lookups and written back unchanged. The first of
// two equal keys counts. Saving keeps every line, comment and blank line in place,
// byte for byte with its own line end, and rewrites only the lines of keys that were
// set; new and rewritten lines end as the file's first line does.
class TOV_API TOVIniFile : public TOVIoObject {
public:
    static TOVIniFile* Create();

    // 0 loaded; 1 no such file (the ini is then empty and usable); -1 the file exists
    // but cannot be read (also empty then).
    int LoadFmFile(const TOVString& path) override;
    // Writes the lines atomically (temporary file, then rename); creates missing folders.
    int SaveToFile(const TOVString& path) override;

    // 0 and the value when the key exists (an empty value counts), else -1 and value unchanged.
    int GetKey(const TOVString& key, TOVString& value) const;
    // Sets an existing key: 0. A missing key: created when create is nonzero (0),
    // else nothing changes and the result is 1.
    int SetKey(const TOVString& key, const TOVString& value, int create);
    // Sets the key, adding it (and its section) when missing: 0. The new key goes
    // after the last key of its section; a new section goes at the end of the file.
    int CreateKey(const TOVString& key, const TOVString& value);
    // The key names of a section in file order; returns their number.
    int GetSectionKeys(const TOVString& section, TOVStrings& keys) const;

    void Free() override;
    void Releasei() override { delete this; }

protected:
    TOVIniFile() = default;

private:
    struct Line {
        std::u16string text;     // the line as it stands in the file, without its end
        std::string raw;         // its bytes as read, end included; empty once rewritten
        int kind = 0;            // LINE_ kinds (tovinifile.cpp)
        std::u16string section;  // the section the line belongs to
        std::u16string name;     // key or section name
        std::u16string value;
    };
    void Parse(const std::vector<uint8_t>& bytes);
    int FindKey(const std::u16string& section, const std::u16string& name) const;
    static void SplitKey(const TOVString& key, std::u16string& section, std::u16string& name);

    std::vector<Line> lines;
    bool withBom = false;
    bool crlf = false;
};
