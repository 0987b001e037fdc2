/*
 * Flattens a UI package model into tables of 32-bit words, one section per table, and joins them
 * behind a header and a directory of tags, offsets and sizes. Texts do not stand in the tables:
 * String puts each distinct one into a shared list and returns its index. The string section can
 * therefore be built only after the texts, fonts and nodes have been walked, although it comes
 * first in the output.
 */
#include "uipackagewriter.h"

#include <algorithm>

#include "qevpnzformat.h"
#include "tovbytes.h"
#include "tovtextutil.h"
#include "tovutf8.h"

namespace {

// Fills up with zero bytes to a multiple of four, so that whatever follows starts aligned.
void Pad(std::vector<uint8_t>& out)
{
    while (out.size() % 4) out.push_back(0);
}

// Keeps the bit pattern of a negative number: -1 is stored as 0xFFFFFFFF.
uint32_t W(int32_t v) { return static_cast<uint32_t>(v); }

}  // namespace

// Returns the index of a text in the string table, adding it if it is new. Equal texts share one
// entry, and entries are never moved, so an index already written stays valid.
uint32_t UiPackageWriter::String(const std::string& utf8)
{
    const TOVString units = TOVUtf8::ToTov(utf8);
    std::u16string text(units.GetBuffer(), static_cast<size_t>(units.GetLength()));
    auto at = std::find(strings.begin(), strings.end(), text);
    if (at != strings.end()) return static_cast<uint32_t>(at - strings.begin());
    strings.push_back(text);
    return static_cast<uint32_t>(strings.size() - 1);
}

void UiPackageWriter::Section(uint32_t tag, const std::vector<uint32_t>& words)
{
    std::vector<uint8_t> bytes;
    for (uint32_t w : words) TOVAppendU32(bytes, w);
    sections.emplace_back(tag, bytes);
}

std::vector<uint8_t> UiPackageWriter::Write(const UiPackageModel& model)
{
    UiPackageWriter w;
    // Each table starts with its number of entries, followed by the entries themselves.
    std::vector<uint32_t> texts{W(static_cast<int32_t>(model.texts.size()))};
    for (const auto& t : model.texts) texts.insert(texts.end(), {W(t.id), W(t.language), w.String(t.text)});
    std::vector<uint32_t> fonts{W(static_cast<int32_t>(model.fonts.size()))};
    for (const auto& f : model.fonts) fonts.insert(fonts.end(), {f.key, w.String(f.file), f.colour});

    std::vector<uint32_t> pictures{W(static_cast<int32_t>(model.pictures.size()))};
    std::vector<uint8_t> data;
    for (const auto& p : model.pictures) {
        uint32_t flags = p.byKey ? qevpnz::PICTURE_BY_KEY : qevpnz::PICTURE_BY_NUMBER;
        // The offset is taken before the picture is appended and the size leaves out the padding:
        // after a 26-byte picture padded to 28, the next one starts at 28.
        pictures.insert(pictures.end(), {flags, p.byKey ? p.key : 0, W(p.byKey ? -1 : p.number),
                                         W(static_cast<int32_t>(data.size())), W(static_cast<int32_t>(p.img.size()))});
        data.insert(data.end(), p.img.begin(), p.img.end());
        Pad(data);
    }
    std::vector<uint32_t> nines{W(static_cast<int32_t>(model.nines.size()))};
    for (const auto& n : model.nines) {
        nines.push_back(n.key);
        nines.insert(nines.end(), std::begin(n.parts), std::end(n.parts));
    }
    std::vector<uint32_t> menus{W(static_cast<int32_t>(model.menus.size()))};
    for (const auto& m : model.menus)
        menus.insert(menus.end(), {W(m.id), W(m.rowHeight), W(m.rowLimit), W(m.width), W(m.indent), m.fontKey,
                                   m.textColor, m.backColor, m.borderColor, m.highlightColor, m.highlightTextColor,
                                   m.disabledColor});

    // The leading 0 of the nodes holds the place of their count, which is known only after the
    // last frame.
    std::vector<uint32_t> frames{W(static_cast<int32_t>(model.frames.size()))}, nodes{0};
    uint32_t first = 0;
    for (const auto& f : model.frames) {
        uint32_t count = static_cast<uint32_t>(f.nodes.size());
        // A frame names its nodes by first index and count: frames of 3 and 2 nodes give (0, 3)
        // and (3, 2). Parent indexes stay relative to their own frame.
        frames.insert(frames.end(), {W(f.index), W(f.id), first, count});
        first += count;
        for (const auto& node : f.nodes) {
            const QEVPNXNodeDesc& d = node.desc;
            int32_t string = node.hasString ? static_cast<int32_t>(w.String(node.string)) : -1;
            nodes.insert(nodes.end(),
                         {W(d.kind), W(d.id), W(d.parent), W(d.x), W(d.y), W(d.w), W(d.h), W(d.initX), W(d.initY),
                          W(d.endX), W(d.endY), d.flags, W(d.textId), W(string), d.fontKey, d.textColor, d.backColor,
                          d.borderColor, d.highlightColor, d.imageKey, W(d.imageNumber), W(d.textMode), W(d.tag),
                          W(d.value[0]), W(d.value[1]), W(d.value[2]), W(d.value[3])});
        }
    }
    nodes[0] = first;

    // The string table last: every other section has added its texts by now.
    std::vector<uint8_t> stringBytes;
    // Offsets and lengths count UTF-16 units, not bytes: "ab" and "cde" give (0, 2) and (2, 3)
    // with a total of 5.
    uint32_t units = 0;
    TOVAppendU32(stringBytes, static_cast<uint32_t>(w.strings.size()));
    for (const auto& s : w.strings) units += static_cast<uint32_t>(s.size());
    TOVAppendU32(stringBytes, units);
    uint32_t at = 0;
    for (const auto& s : w.strings) {
        TOVAppendU32(stringBytes, at);
        TOVAppendU32(stringBytes, static_cast<uint32_t>(s.size()));
        at += static_cast<uint32_t>(s.size());
    }
    for (const auto& s : w.strings)
        for (char16_t u : s) TOVAppendU16(stringBytes, u);
    Pad(stringBytes);

    w.sections.emplace_back(qevpnz::TAG_STRINGS, stringBytes);
    w.Section(qevpnz::TAG_TEXTS, texts);
    w.Section(qevpnz::TAG_FONTS, fonts);
    w.Section(qevpnz::TAG_PICTURES, pictures);
    w.sections.emplace_back(qevpnz::TAG_DATA, data);
    w.Section(qevpnz::TAG_NINE, nines);
    w.Section(qevpnz::TAG_MENUS, menus);
    w.Section(qevpnz::TAG_FRAMES, frames);
    w.Section(qevpnz::TAG_NODES, nodes);

    std::vector<uint8_t> out(qevpnz::MAGIC, qevpnz::MAGIC + 4);
    TOVAppendU32(out, qevpnz::VERSION);
    TOVAppendU32(out, static_cast<uint32_t>(w.sections.size()));
    // The magic, version and section count take 12 bytes and each directory entry takes 12, so the
    // constants must agree with what is written here. With nine sections the first body starts at
    // byte 120.
    uint32_t offset = qevpnz::HEADER_BYTES + qevpnz::SECTION_BYTES * static_cast<uint32_t>(w.sections.size());
    for (const auto& s : w.sections) {
        TOVAppendU32(out, s.first);
        TOVAppendU32(out, offset);
        TOVAppendU32(out, static_cast<uint32_t>(s.second.size()));
        offset += static_cast<uint32_t>(s.second.size());
    }
    for (const auto& s : w.sections) out.insert(out.end(), s.second.begin(), s.second.end());
    return out;
}
