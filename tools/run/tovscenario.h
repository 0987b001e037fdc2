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
        UNTIL_SEND,      // ticks until the module has sent the message (as EXPECT_SEND takes it)
        UNTIL_RECV,      // ticks until a handler has taken the message from the server
        UNTIL_DONE,      // ticks until the module has ended
        EXPECT_WRITES,   // the module wrote a file of the save folder that many times
    };
    // How long an until-* waits unless it says `within MS`: three virtual minutes.
    static constexpr uint32_t DEFAULT_WITHIN_MS = 180000;
    Kind kind = TICK;
    int line = 0;          // 1-based line number in the file
    std::string file;      // the file it comes from; empty: the scenario's own text
    std::string source;    // the line as written, without its end
    uint32_t count = 0;    // TICK: ticks; WAIT, UNTIL_*: ms; EXPECT_WRITES: writes
    uint32_t msg = 0;      // INPUT: the UIMSG_ code; RECV and EXPECT_*SEND: the message id
    uint32_t param = 0;    // INPUT: its param; EXPECT_PIXEL: the colour; EXPECT_PLAYED: the item
    int32_t x = 0, y = 0;  // EXPECT_PIXEL
    std::u16string text;   // TEXT
    TOVBodyPattern body;   // RECV, EXPECT_SEND, UNTIL_SEND, UNTIL_RECV
    std::string name;      // SHOT, GOLDEN: image name; EXPECT_FILE, EXPECT_WRITES: path; EXPECT_PLAYED: package
    bool hasKey = false;   // EXPECT_FILE with KEY=VALUE
    std::string key, value;  // EXPECT_FILE, SAVE_KEY
};

// A scenario: a line-oriented script of ticks, input, server traffic and
// expectations (tests/scenarios/README.md has the whole language).
class TOVScenario {
public:
    // Who plays the server: the script itself (the default), the embedded simulated
    // server on the virtual clock (`server embedded [seed N]`) or the server process
    // of --server on the wall clock (`server tcp`).
    enum Server { SERVER_SCRIPT, SERVER_EMBEDDED, SERVER_TCP };

    std::vector<TOVScenarioCommand> commands;
    Server server = SERVER_SCRIPT;
    bool seedGiven = false;
    int seed = 1;

    // 0 and the commands; -1 and "line N: what is wrong" for the first bad line (an
    // included file's line is named as "line N: in FILE: line M: ..."). `include`
    // files are found relative to path; without a path the text includes nothing.
    static int Parse(const std::string& text, TOVScenario& out, std::string& error, const std::string& path = "");
    // Reads the file and parses it; -1 and why when it cannot be read or parsed.
    static int Load(const std::string& path, TOVScenario& out, std::string& error);
};
