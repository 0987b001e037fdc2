#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "qevpnx3x3item.h"
#include "qevpnxframe.h"
#include "qevpnxmenudesc.h"
#include "tovobject.h"
#include "tovstring.h"

class TOVFont;
class TOVImage;
class TOVRawImage;

// A loaded UI package: everything of a ".PNZ" file, checked once by Load. Reference
// counted: the engine holds it, and every form built from it, so its frames, pictures
// and fonts stay valid while anything uses them.
class QEVPNXPackage : public TOVObject {
public:
    static QEVPNXPackage* Create();

    // Checks and takes the whole file; fonts are loaded from fontFolder + their names.
    // 0, or -1 (the package is then empty).
    int Load(const uint8_t* data, size_t size, const TOVString& fontFolder);

    // The text of (id, language); 0 when absent.
    const TOVString* FindText(int id, int language) const;
    // The text of the language when the package has it, else the English one (language
    // 1; language 0 counts as 1), else an empty text.
    TOVString Text(int id, int language) const;
    TOVImage* FindImage(uint32_t key) const;
    TOVImage* GetImage(int number) const;
    TOVFont* FindFont(uint32_t key) const;
    // The first font that loaded, or 0.
    TOVFont* GetDefaultFont() const;
    QEVPNX3x3Item* Find3x3Item(uint32_t key) const;
    QEVPNXMenuDesc* FindMenuDesc(int id) const;
    const TOVString* GetStringAt(int index) const;
    int GetFrameCount() const { return static_cast<int>(frames.size()); }
    QEVPNXFrame* GetFrame(int index) const;

    void Free() override;
    void Releasei() override { delete this; }

private:
    QEVPNXPackage() = default;
    ~QEVPNXPackage() override = default;

    struct TextEntry {
        int32_t id, language, string;
    };
    struct FontEntry {
        uint32_t key;
        TOVFont* font;
    };
    struct PictureEntry {
        uint32_t flags, key;
        int32_t number;
        TOVRawImage* image;
    };
    class Parser;
    friend class Parser;

    std::vector<TOVString> strings;
    std::vector<TextEntry> texts;  // sorted by id, then language
    std::vector<FontEntry> fonts;  // in package order: the first is the default
    std::vector<PictureEntry> pictures;
    mutable std::vector<QEVPNX3x3Item> nines;
    mutable std::vector<QEVPNXMenuDesc> menus;
    mutable std::vector<QEVPNXFrame> frames;
    std::vector<QEVPNXNodeDesc> nodes;
};
