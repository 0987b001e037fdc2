/*
 * Turns the bytes of one UI package into tables that forms and menus are built from. Load empties
 * the package, then a Parser checks the section table and reads the sections in a fixed order,
 * because later ones refer to earlier ones: texts and fonts name strings, nine-part items name
 * pictures, and frames cover nodes. The first failed check ends the chain, and Load then drops
 * whatever was already taken. Afterwards the lookup methods search these tables, and the pointers
 * they return belong to the package.
 */
#include "qevpnxpackage.h"

#include <algorithm>
#include <new>

#include "qevpnzformat.h"
#include "qevucnode.h"
#include "qevucpaint.h"
#include "tovbitmapfont.h"
#include "tovbytereader.h"
#include "tovrawimage.h"

namespace {

// A font file is named plainly, without folders, so a package reads only its folder.
bool IsPlainName(const TOVString& name)
{
    int n = name.GetLength();
    // Refusing a leading dot rules out "..", and slashes, backslashes and colons fail the
    // character test below. So "a.fnt" passes while "../a.fnt" and "x/a.fnt" do not.
    if (n == 0 || name[0] == u'.') return false;
    for (int i = 0; i < n; ++i) {
        char16_t c = name[i];
        bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' ||
                  c == u'_' || c == u'-';
        if (!ok) return false;
    }
    return true;
}

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

}  // namespace

// Reads the sections of one file into a package. Each check is made here, once.
class QEVPNXPackage::Parser {
public:
    // The bytes are borrowed, not copied, so they have to outlive Run.
    Parser(QEVPNXPackage& target, const uint8_t* bytes, size_t length) : p(target), data(bytes), size(length) {}

    bool Run(const TOVString& fontFolder)
    {
        return Sections() && Strings() && Texts() && Fonts(fontFolder) && Pictures() && Nine() && Menus() &&
               Nodes() && Frames();
    }

private:
    struct Section {
        uint32_t tag;
        uint32_t offset = 0;
        uint32_t size = 0;
        bool found = false;
    };

    bool Sections()
    {
        TOVByteReader r(data, size);
        if (!r.Magic(qevpnz::MAGIC) || r.U32() != qevpnz::VERSION) return false;
        uint32_t n = r.U32();
        if (r.Failed() || n > qevpnz::MAX_SECTIONS) return false;
        // The table starts with one unfound slot per required tag. A directory entry with another
        // tag fills no slot, and a required tag that comes twice is an error.
        for (uint32_t t : qevpnz::REQUIRED_TAGS) sections.push_back(Section{t});
        for (uint32_t i = 0; i < n; ++i) {
            uint32_t tag = r.U32(), offset = r.U32(), length = r.U32();
            // The span is checked before the tag is compared, so even an entry that no slot wants
            // must lie inside the file and start on a multiple of 4.
            if (r.Failed() || offset % 4 != 0 || !TOVByteReader::Span(offset, length, size)) return false;
            for (Section& s : sections) {
                if (s.tag != tag) continue;
                if (s.found) return false;
                s.found = true;
                s.offset = offset;
                s.size = length;
            }
        }
        for (const Section& s : sections)
            if (!s.found) return false;
        return true;
    }

    // A tag without a slot gives a reader of length zero instead of a null or a failure code.
    TOVByteReader Open(uint32_t tag) const
    {
        for (const Section& s : sections)
            if (s.tag == tag) return TOVByteReader(data + s.offset, s.size);
        return TOVByteReader(data, 0);
    }

    // Reads a record count and checks that count records of 'words' words follow.
    static bool Count(TOVByteReader& r, uint32_t words, uint32_t& n)
    {
        n = r.U32();
        // The product is formed in 64 bits: 0x40000000 records of 2 words are 0x200000000 bytes,
        // which would wrap to 0 in 32 bits and pass. Since the count is bounded by the bytes
        // present, callers can size vectors from it.
        return !r.Failed() && static_cast<uint64_t>(n) * words * 4 <= r.Left();
    }

    // The range is the size of p.strings, so Strings has to run before any section that refers to
    // a string.
    bool ValidString(int32_t index) const { return index >= 0 && static_cast<size_t>(index) < p.strings.size(); }

    bool Strings()
    {
        TOVByteReader r = Open(qevpnz::TAG_STRINGS);
        uint32_t n = 0;
        if (!Count(r, qevpnz::STRING_WORDS, n)) return false;
        // After the two counts come a (first, length) pair per string and then one shared area of
        // 16-bit units. Strings may overlap in it, as each pair is checked only against the end of
        // the area.
        uint32_t units = r.U32();
        std::vector<uint32_t> spans(static_cast<size_t>(n) * 2);
        for (uint32_t& v : spans) v = r.U32();
        // Count ran before the unit count was read, so the pairs can still be one word short;
        // Failed catches that here.
        if (r.Failed() || static_cast<uint64_t>(units) * 2 > r.Left()) return false;
        std::vector<char16_t> area(units);
        for (char16_t& u : area) u = r.U16();
        p.strings.resize(n);
        for (uint32_t i = 0; i < n; ++i) {
            // Both values are widened to 64 bits so that their sum can't wrap: 0xFFFFFFFF + 2
            // would become 1 in 32 bits and pass the test. A length of 0 leaves the string empty.
            uint64_t first = spans[2 * i], length = spans[2 * i + 1];
            if (first + length > units) return false;
            if (length) p.strings[i].Assign(area.data() + first, static_cast<int>(length));
        }
        return !r.Failed();
    }

    bool Texts()
    {
        TOVByteReader r = Open(qevpnz::TAG_TEXTS);
        uint32_t n = 0;
        if (!Count(r, qevpnz::TEXT_WORDS, n)) return false;
        for (uint32_t i = 0; i < n; ++i) {
            // Braced initialisers are evaluated from left to right, so the three reads follow the
            // order of the record.
            TextEntry t{r.I32(), r.I32(), r.I32()};
            if (!InRange(t.language, 0, qevpnz::MAX_LANGUAGE) || !ValidString(t.string)) return false;
            p.texts.push_back(t);
        }
        // Sorted for lookup; of two equal entries the first counts.
        std::stable_sort(p.texts.begin(), p.texts.end(), [](const TextEntry& a, const TextEntry& b) {
            // FindText searches with this same order; the two comparisons have to change together.
            return a.id != b.id ? a.id < b.id : a.language < b.language;
        });
        return !r.Failed();
    }

    bool Fonts(const TOVString& folder)
    {
        TOVByteReader r = Open(qevpnz::TAG_FONTS);
        uint32_t n = 0;
        if (!Count(r, qevpnz::FONT_WORDS, n)) return false;
        for (uint32_t i = 0; i < n; ++i) {
            uint32_t key = r.U32();
            int32_t file = r.I32();
            uint32_t colour = r.U32();
            if (!ValidString(file) || !IsPlainName(p.strings[file])) return false;
            // A font file that is missing leaves its key without a font.
            TOVBitmapFont* font = TOVBitmapFont::Create();
            if (font && font->LoadFmFile(folder + p.strings[file]) != 0) {
                font->Release();
                font = nullptr;
            }
            if (font) font->SetColor(QEVUCPaint::ToNative(colour));
            // The entry is stored even when its font is null. FindFont then returns null for the
            // key, and GetDefaultFont steps over it.
            p.fonts.push_back(FontEntry{key, font});
        }
        return !r.Failed();
    }

    bool Pictures()
    {
        TOVByteReader r = Open(qevpnz::TAG_PICTURES);
        TOVByteReader blob = Open(qevpnz::TAG_DATA);
        // Picture offsets count from the start of the data section, not of the file. The blob
        // reader serves only to get the size of that section.
        const uint8_t* base = data + SectionOffset(qevpnz::TAG_DATA);
        size_t blobSize = blob.Left();
        uint32_t n = 0;
        if (!Count(r, qevpnz::PICTURE_WORDS, n)) return false;
        for (uint32_t i = 0; i < n; ++i) {
            uint32_t flags = r.U32(), key = r.U32();
            int32_t number = r.I32();
            uint32_t offset = r.U32(), length = r.U32();
            // Flag 1 files a picture under its key, 2 under its number and 3 under both: with
            // flags 3, key 7 and number 2, both FindImage(7) and GetImage(2) find it. With flags 0
            // neither lookup could reach it.
            if (r.Failed() || flags == 0 || flags > 3 || !TOVByteReader::Span(offset, length, blobSize)) return false;
            if ((flags & qevpnz::PICTURE_BY_NUMBER) && number < 0) return false;
            TOVRawImage* image = TOVRawImage::Create();
            if (!image) return false;
            // The entry is added before the image is loaded, so that Free releases the image when
            // loading fails on the next line.
            p.pictures.push_back(PictureEntry{flags, key, number, image});
            if (image->LoadFromBytes(base + offset, length) != 0) return false;
        }
        return !r.Failed();
    }

    // After Sections has succeeded, each required tag has a slot, so the 0 at the end is not
    // reached for them.
    uint32_t SectionOffset(uint32_t tag) const
    {
        for (const Section& s : sections)
            if (s.tag == tag) return s.offset;
        return 0;
    }

    bool Nine()
    {
        TOVByteReader r = Open(qevpnz::TAG_NINE);
        uint32_t n = 0;
        if (!Count(r, qevpnz::NINE_WORDS, n)) return false;
        for (uint32_t i = 0; i < n; ++i) {
            QEVPNX3x3Item item;
            item.key = r.U32();
            for (TOVImage*& part : item.part) {
                uint32_t key = r.U32();
                // Key 0 leaves the part empty, while another key must belong to a picture filed by
                // key. No reference is added here: the package's own picture table keeps the image
                // alive.
                part = key ? p.FindImage(key) : nullptr;
                if (key && !part) return false;
            }
            p.nines.push_back(item);
        }
        return !r.Failed();
    }

    bool Menus()
    {
        TOVByteReader r = Open(qevpnz::TAG_MENUS);
        uint32_t n = 0;
        if (!Count(r, qevpnz::MENU_WORDS, n)) return false;
        for (uint32_t i = 0; i < n; ++i) {
            QEVPNXMenuDesc d;
            d.id = r.I32();
            d.rowHeight = r.I32();
            d.rowLimit = r.I32();
            d.width = r.I32();
            d.indent = r.I32();
            d.fontKey = r.U32();
            d.textColor = r.U32();
            d.backColor = r.U32();
            d.borderColor = r.U32();
            d.highlightColor = r.U32();
            d.highlightTextColor = r.U32();
            d.disabledColor = r.U32();
            // A row height or width of 0 is allowed, because QEVUCMenuPane::SetDesc then works out
            // its own. The row limit starts at 1, so that a pane can show at least one row.
            if (!InRange(d.rowHeight, 0, qevpnz::MAX_ROW_HEIGHT) || !InRange(d.rowLimit, 1, qevpnz::MAX_ROW_LIMIT) ||
                !InRange(d.width, 0, qevpnz::MAX_COORD) || !InRange(d.indent, 0, qevpnz::MAX_INDENT))
                return false;
            p.menus.push_back(d);
        }
        return !r.Failed();
    }

    bool Nodes()
    {
        TOVByteReader r = Open(qevpnz::TAG_NODES);
        uint32_t n = 0;
        if (!Count(r, qevpnz::NODE_WORDS, n)) return false;
        // The vector gets its final size here because frames keep pointers into it. Growing it
        // after Frames has run would leave those pointers dangling.
        p.nodes.resize(n);
        for (QEVPNXNodeDesc& d : p.nodes) {
            // The order of the reads here and below is the file layout, so a new field also needs
            // a change of NODE_WORDS and of the writer.
            int32_t* fields[] = {&d.kind, &d.id, &d.parent, &d.x, &d.y, &d.w, &d.h, &d.initX, &d.initY, &d.endX, &d.endY};
            for (int32_t* f : fields) *f = r.I32();
            d.flags = r.U32();
            d.textId = r.I32();
            d.string = r.I32();
            d.fontKey = r.U32();
            d.textColor = r.U32();
            d.backColor = r.U32();
            d.borderColor = r.U32();
            d.highlightColor = r.U32();
            d.imageKey = r.U32();
            d.imageNumber = r.I32();
            d.textMode = r.I32();
            d.tag = r.I32();
            for (int32_t& v : d.value) v = r.I32();
            if (!ValidNode(d)) return false;
        }
        return !r.Failed();
    }

    bool ValidNode(const QEVPNXNodeDesc& d) const
    {
        // Positions may be negative, sizes may not. The value -1 is accepted for textId, string,
        // textMode and imageNumber. The parent is left to ValidTree, which knows the bounds of the
        // frame.
        const int32_t m = qevpnz::MAX_COORD;
        return InRange(d.kind, QEVNODE_FORM, qevpnz::MAX_KIND) && InRange(d.x, -m, m) && InRange(d.y, -m, m) &&
               InRange(d.w, 0, m) && InRange(d.h, 0, m) && InRange(d.initX, -m, m) && InRange(d.initY, -m, m) &&
               InRange(d.endX, -m, m) && InRange(d.endY, -m, m) && (d.flags & ~QEVDESC_ALL) == 0 && d.textId >= -1 &&
               (d.string == -1 || ValidString(d.string)) && InRange(d.textMode, -1, qevpnz::MAX_TEXT_MODE) &&
               d.imageNumber >= -1;
    }

    // Frames cover the nodes in order; each is a tree whose shape the builder can
    // trust: node 0 the form, parents earlier, items only in panes, and a pane inside
    // an item only as that item's one sub pane.
    bool Frames()
    {
        TOVByteReader r = Open(qevpnz::TAG_FRAMES);
        uint32_t n = 0;
        if (!Count(r, qevpnz::FRAME_WORDS, n)) return false;
        // Holds the node index at which the next frame must start, so frames leave no gap and
        // share no node. With 7 nodes, frames of 3 and 4 must start at 0 and 3, and next ends at
        // 7.
        uint64_t next = 0;
        p.frames.resize(n);
        for (uint32_t i = 0; i < n; ++i) {
            QEVPNXFrame& f = p.frames[i];
            f.index = r.I32();
            f.id = r.I32();
            uint32_t first = r.U32(), count = r.U32();
            // An empty frame is refused because ValidTree reads node 0 without asking whether it
            // exists.
            if (r.Failed() || f.index != static_cast<int32_t>(i) || first != next || count == 0 ||
                first + static_cast<uint64_t>(count) > p.nodes.size())
                return false;
            next = first + static_cast<uint64_t>(count);
            f.nodeCount = static_cast<int32_t>(count);
            f.nodes = p.nodes.data() + first;
            // No reference is added for this back pointer; a counted one would make the package
            // hold itself and keep it from being deleted.
            f.package = &p;
            if (!ValidTree(f)) return false;
        }
        return next == p.nodes.size() && !r.Failed();
    }

    static bool ValidTree(const QEVPNXFrame& f)
    {
        if (f.nodes[0].kind != QEVNODE_FORM || f.nodes[0].parent != -1 || f.nodes[0].id != f.id) return false;
        std::vector<int> subPanes(f.nodeCount, 0);
        for (int i = 1; i < f.nodeCount; ++i) {
            const QEVPNXNodeDesc& d = f.nodes[i];
            // Parents are indexes within the frame. Requiring an earlier parent rules out cycles
            // and lets a builder create the nodes in one forward pass.
            if (d.kind == QEVNODE_FORM || d.parent < 0 || d.parent >= i) return false;
            int parentKind = f.nodes[d.parent].kind;
            // Comparing the two tests refuses both an item outside a pane and any other kind
            // inside one. QEVUCMenuPane casts its children to items without checking, so it
            // depends on this.
            if ((d.kind == QEVNODE_MENUITEM) != (parentKind == QEVNODE_MENUPANE)) return false;
            // The counter goes up only when the child is a pane; a second pane under the same item
            // makes it 2 and fails the frame.
            if (parentKind == QEVNODE_MENUITEM && (d.kind != QEVNODE_MENUPANE || ++subPanes[d.parent] > 1)) return false;
        }
        return true;
    }

    QEVPNXPackage& p;
    const uint8_t* data;
    size_t size;
    std::vector<Section> sections;
};

QEVPNXPackage* QEVPNXPackage::Create() { return new (std::nothrow) QEVPNXPackage(); }

int QEVPNXPackage::Load(const uint8_t* data, size_t size, const TOVString& fontFolder)
{
    // The old contents go first, so pointers taken from an earlier load are invalid even when the
    // new load fails.
    Free();
    bool ok = false;
    try {
        ok = data && Parser(*this, data, size).Run(fontFolder);
    } catch (...) {
        ok = false;
    }
    if (!ok) Free();
    return ok ? 0 : -1;
}

const TOVString* QEVPNXPackage::FindText(int id, int language) const
{
    // The search gives the first entry not below the wanted pair, which may be a different one.
    // With (5,1), (5,3) and (8,1) stored, asking for (5,2) lands on (5,3), and the test below
    // turns that into null.
    auto at = std::lower_bound(texts.begin(), texts.end(), TextEntry{id, language, 0}, [](const TextEntry& a, const TextEntry& b) {
        return a.id != b.id ? a.id < b.id : a.language < b.language;
    });
    if (at == texts.end() || at->id != id || at->language != language) return nullptr;
    return &strings[at->string];
}

TOVString QEVPNXPackage::Text(int id, int language) const
{
    const TOVString* found = FindText(id, language == 0 ? 1 : language);
    if (!found) found = FindText(id, 1);
    return found ? *found : TOVString();
}

TOVImage* QEVPNXPackage::FindImage(uint32_t key) const
{
    // The flag is tested too, because a picture filed only by number still carries a key value
    // that must not match.
    for (const PictureEntry& pic : pictures)
        if ((pic.flags & qevpnz::PICTURE_BY_KEY) && pic.key == key) return pic.image;
    return nullptr;
}

TOVImage* QEVPNXPackage::GetImage(int number) const
{
    for (const PictureEntry& pic : pictures)
        if ((pic.flags & qevpnz::PICTURE_BY_NUMBER) && pic.number == number) return pic.image;
    return nullptr;
}

TOVFont* QEVPNXPackage::FindFont(uint32_t key) const
{
    // The first entry with the key decides, even if its font is null, so null means an unknown key
    // or a font that did not load.
    for (const FontEntry& f : fonts)
        if (f.key == key) return f.font;
    return nullptr;
}

TOVFont* QEVPNXPackage::GetDefaultFont() const
{
    for (const FontEntry& f : fonts)
        if (f.font) return f.font;
    return nullptr;
}

QEVPNX3x3Item* QEVPNXPackage::Find3x3Item(uint32_t key) const
{
    // The table is mutable, so this const method returns a writable item. It is shared: a change
    // made through the pointer shows to every later user of the key.
    for (QEVPNX3x3Item& item : nines)
        if (item.key == key) return &item;
    return nullptr;
}

QEVPNXMenuDesc* QEVPNXPackage::FindMenuDesc(int id) const
{
    for (QEVPNXMenuDesc& d : menus)
        if (d.id == id) return &d;
    return nullptr;
}

const TOVString* QEVPNXPackage::GetStringAt(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < strings.size() ? &strings[index] : nullptr;
}

QEVPNXFrame* QEVPNXPackage::GetFrame(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < frames.size() ? &frames[index] : nullptr;
}

void QEVPNXPackage::Free()
{
    // Fonts and pictures hold references, which are given back before the tables are cleared.
    // Nine-part items and frames only borrow pictures and nodes, so clearing them is enough. A
    // second call finds empty tables and does nothing.
    for (FontEntry& f : fonts)
        if (f.font) f.font->Release();
    for (PictureEntry& pic : pictures)
        if (pic.image) pic.image->Release();
    fonts.clear();
    pictures.clear();
    strings.clear();
    texts.clear();
    nines.clear();
    menus.clear();
    frames.clear();
    nodes.clear();
}
