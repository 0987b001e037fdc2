#pragma once
#include <cstdint>

// The binary UI package (".PNZ", platform/FORMATS.md): the numbers its writer (the
// resource packer) and its reader (QEVPNXPackage) share.
namespace qevpnz {

inline constexpr char MAGIC[4] = {'T', 'P', 'N', 'Z'};
inline constexpr uint32_t VERSION = 1;
inline constexpr uint32_t HEADER_BYTES = 12;     // magic, version, section count
inline constexpr uint32_t SECTION_BYTES = 12;    // tag, offset, size
inline constexpr uint32_t MAX_SECTIONS = 32;

inline constexpr uint32_t Tag(char a, char b, char c, char d)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(a)) | static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24;
}

// Every section is required once; unknown tags are skipped.
inline constexpr uint32_t TAG_STRINGS = Tag('S', 'T', 'R', 'S');
inline constexpr uint32_t TAG_TEXTS = Tag('T', 'E', 'X', 'T');
inline constexpr uint32_t TAG_FONTS = Tag('F', 'O', 'N', 'T');
inline constexpr uint32_t TAG_PICTURES = Tag('P', 'I', 'C', 'T');
inline constexpr uint32_t TAG_DATA = Tag('D', 'A', 'T', 'A');
inline constexpr uint32_t TAG_NINE = Tag('N', 'I', 'N', 'E');
inline constexpr uint32_t TAG_MENUS = Tag('M', 'E', 'N', 'U');
inline constexpr uint32_t TAG_FRAMES = Tag('F', 'R', 'A', 'M');
inline constexpr uint32_t TAG_NODES = Tag('N', 'O', 'D', 'E');
inline constexpr uint32_t REQUIRED_TAGS[] = {TAG_STRINGS, TAG_TEXTS, TAG_FONTS, TAG_PICTURES, TAG_DATA,
                                      TAG_NINE, TAG_MENUS, TAG_FRAMES, TAG_NODES};

// Record sizes in 32-bit words, after each section's leading count.
inline constexpr uint32_t STRING_WORDS = 2;   // first unit, length
inline constexpr uint32_t TEXT_WORDS = 3;     // id, language, string
inline constexpr uint32_t FONT_WORDS = 3;     // key, file name string, colour
inline constexpr uint32_t PICTURE_WORDS = 5;  // flags, key, number, data offset, data length
inline constexpr uint32_t NINE_WORDS = 10;    // key, nine picture keys
inline constexpr uint32_t MENU_WORDS = 12;    // id, row height, row limit, width, indent, font key, six colours
inline constexpr uint32_t FRAME_WORDS = 4;    // index, id, first node, node count
inline constexpr uint32_t NODE_WORDS = 27;    // the fields of QEVPNXNodeDesc in order

inline constexpr uint32_t PICTURE_BY_KEY = 1;
inline constexpr uint32_t PICTURE_BY_NUMBER = 2;

// Limits the reader holds every value to.
inline constexpr int32_t MAX_LANGUAGE = 15;
inline constexpr int32_t MAX_COORD = 4096;
inline constexpr int32_t MAX_ROW_HEIGHT = 255;
inline constexpr int32_t MAX_ROW_LIMIT = 64;
inline constexpr int32_t MAX_INDENT = 64;
inline constexpr int32_t MAX_TEXT_MODE = 4;
inline constexpr int32_t MAX_KIND = 8;

}  // namespace qevpnz
