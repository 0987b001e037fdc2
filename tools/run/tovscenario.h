#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tovbodypattern.h"

// One line of a scenario.
struct TOVScenarioCommand {
    enum Kind {
        TICK,            // count ticks
        WAIT,            // ticks until ms of the clock have passed
        INPUT,           // one input message: key, raw, pen, scroll
        TEXT,            // typed units, each a raw down and up
        RECV,            // a message from the server
        LOST,            // the connection breaks
        EXPECT_SEND,     // the next unmatched message of that id has these fields
        EXPECT_NO_SEND,  // no unmatched message of that id
        EXPECT_DONE,     // the module has ended
        EXPECT_PIXEL,    // a canvas pixel has that RGB565 value
        EXPECT_FILE,     // a file of the save folder exists (and holds key=value)
        EXPECT_PLAYED,   // an item of a sound list was played
        SHOT,            // a screenshot under a name
        GOLDEN,          // the canvas equals a golden image
        SAVE_KEY,        // a key written into the save file before the module starts
    };
    Kind kind = TICK;
    int line = 0;          // 1-based line number in the file
    std::string source;    // the line as written, without its end
    uint32_t count = 0;    // TICK: ticks; WAIT: ms
    uint32_t msg = 0;      // INPUT: the UIMSG_ code; RECV and EXPECT_*SEND: the message id
    uint32_t param = 0;    // INPUT: its param; EXPECT_PIXEL: the colour; EXPECT_PLAYED: the item
    int32_t x = 0, y = 0;  // EXPECT_PIXEL
    std::u16string text;   // TEXT
    TOVBodyPattern body;   // RECV, EXPECT_SEND
    std::string name;      // SHOT, GOLDEN: image name; EXPECT_FILE: path; EXPECT_PLAYED: package
    bool hasKey = false;   // EXPECT_FILE with KEY=VALUE
    std::string key, value;  // EXPECT_FILE, SAVE_KEY
};

// A scenario: a line-oriented script of ticks, input, server traffic and
// expectations (tests/scenarios/README.md has the whole language).
class TOVScenario {
public:
    std::vector<TOVScenarioCommand> commands;

    // 0 and the commands; -1 and "line N: what is wrong" for the first bad line.
    static int Parse(const std::string& text, TOVScenario& out, std::string& error);
};
