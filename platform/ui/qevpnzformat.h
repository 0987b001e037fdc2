#pragma once
#include <cstdint>

// The binary UI package (".PNZ", platform/FORMATS.md): the numbers its writer (the
// resource packer) and its reader (QEVPNXPackage) share.
namespace qevpnz {

constexpr char MAGIC[4] = {'T', 'P', 'N', 'Z'};
constexpr uint32_t VERSION = 1;
constexpr uint32_t HEADER_BYTES = 12;     // magic, version, section count
constexpr uint32_t SECTION_BYTES = 12;    // tag, offset, size
constexpr uint32_t MAX_SECTIONS = 32;

constexpr uint32_t Tag(char a, char b, char c, char d)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(a)) | static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24;
}

// Every section is required once; unknown tags are skipped.
constexpr uint32_t TAG_STRINGS = Tag('S', 'T', 'R', 'S');
constexpr uint32_t TAG_TEXTS = Tag('T', 'E', 'X', 'T');
constexpr uint32_t TAG_FONTS = Tag('F', 'O', 'N', 'T');
constexpr uint32_t TAG_PICTURES = Tag('P', 'I', 'C', 'T');
constexpr uint32_t TAG_DATA = Tag('D', 'A', 'T', 'A');
constexpr uint32_t TAG_NINE = Tag('N', 'I', 'N', 'E');
constexpr uint32_t TAG_MENUS = Tag('M', 'E', 'N', 'U');
constexpr uint32_t TAG_FRAMES = Tag('F', 'R', 'A', 'M');
constexpr uint32_t TAG_NODES = Tag('N', 'O', 'D', 'E');
constexpr uint32_t REQUIRED_TAGS[] = {TAG_STRINGS, TAG_TEXTS, TAG_FONTS, TAG_PICTURES, TAG_DATA,
                                      TAG_NINE, TAG_MENUS, TAG_FRAMES, TAG_NODES};

// Record sizes in 32-bit words, after each section's leading count.
constexpr uint32_t STRING_WORDS = 2;   // first unit, length
constexpr uint32_t TEXT_WORDS = 3;     // id, language, string
constexpr uint32_t FONT_WORDS = 3;     // key, file name string, colour
constexpr uint32_t PICTURE_WORDS = 5;  // flags, key, number, data offset, data length
constexpr uint32_t NINE_WORDS = 10;    // key, nine picture keys
constexpr uint32_t MENU_WORDS = 12;    // id, row height, row limit, width, indent, font key, six colours
constexpr uint32_t FRAME_WORDS = 4;    // index, id, first node, node count
constexpr uint32_t NODE_WORDS = 27;    // the fields of QEVPNXNodeDesc in order

constexpr uint32_t PICTURE_BY_KEY = 1;
constexpr uint32_t PICTURE_BY_NUMBER = 2;

// Limits the reader holds every value to.
constexpr int32_t MAX_LANGUAGE = 15;
constexpr int32_t MAX_COORD = 4096;
constexpr int32_t MAX_ROW_HEIGHT = 255;
constexpr int32_t MAX_ROW_LIMIT = 64;
constexpr int32_t MAX_INDENT = 64;
constexpr int32_t MAX_TEXT_MODE = 4;
constexpr int32_t MAX_KIND = 8;

}  // namespace qevpnz
