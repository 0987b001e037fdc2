#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "qevpnxframe.h"
#include "qevpnxmenudesc.h"

// A UI package as its sources describe it, before it is written as a ".PNZ".
// Texts are UTF-8 here; the writer turns them into UTF-16.
struct UiPackageModel {
    struct Text {
        int32_t id = 0;
        int32_t language = 1;
        std::string text;
    };
    struct Font {
        uint32_t key = 0;
        std::string file;
        uint32_t colour = 0xFFFFFF;
    };
    struct Picture {
        bool byKey = false;
        uint32_t key = 0;
        int32_t number = -1;
        std::vector<uint8_t> img;  // the picture as ".IMG" bytes
        std::string origin;        // where it came from, for messages
    };
    struct Nine {
        uint32_t key = 0;
        uint32_t parts[9] = {};
    };
    // A node with its texts still as UTF-8; desc.string is set by the writer.
    struct Node {
        QEVPNXNodeDesc desc;
        bool hasString = false;
        std::string string;
        int line = 0;
    };
    struct Frame {
        int32_t index = -1;
        int32_t id = 0;
        std::string file;
        std::vector<Node> nodes;  // in tree order, node 0 the form
    };

    std::vector<Text> texts;
    std::vector<Font> fonts;
    std::vector<Picture> pictures;
    std::vector<Nine> nines;
    std::vector<QEVPNXMenuDesc> menus;
    std::vector<Frame> frames;
};
