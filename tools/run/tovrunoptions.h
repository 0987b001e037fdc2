#pragma once
#include <cstdint>
#include <string>

// The command line of tarvelo-run.
struct TOVRunOptions {
    static constexpr int PARSE_OK = 0;
    static constexpr int PARSE_EXIT = 1;  // --help: the text is in the message; exit 0
    static constexpr int PARSE_ERROR = -1;  // the message says what is wrong

    std::string module;      // the module library
    std::string resDir;      // the resource folder
    std::string pictures;    // the host's picture store: the server's pictures by address
    std::string saveDir;     // the save folder ("System\SaveDir" of the host ini)
    bool saveDirGiven = false;
    int seed = 1;            // the embedded server's seed
    int tickMs = 50;
    std::string nick = "Player";
    uint32_t userLow = 10001, userHigh = 0;
    bool hasServerUrl = false;
    std::string serverUrl;   // for the launch block
    std::string serverHost;  // --server HOST:PORT: TCP to a server process
    int serverPort = 0;
    bool ai = false;
    std::string shots;       // folder of screenshots; empty: none
    int shotEveryMs = 1000;
    std::string log;         // the traffic log; empty: none
    int64_t forMs = 0;       // 0: until the module ends
    bool fast = false;       // the virtual clock without pacing (headless)
    int hands = 0;           // stop after that many hands; 0: no such goal
    int cycles = 0;          // stop once back in a new lobby that many times; 0: no such goal
    bool headless = false;
    bool window = false;
    int zoom = 2;
    std::string script;
    bool updateGolden = false;
    std::string goldenDir;

    // Fills the options from the command line (defaults for everything not given).
    static int Parse(int argc, const char* const* argv, TOVRunOptions& out, std::string& message);

    // The module next to the runner when there is one, else the module of this build.
    static std::string DefaultModule();
    // A folder under the user's data directory.
    static std::string DefaultSaveDir();
    // The keys of window mode, as the help text lists them.
    static std::string KeyHelp();
};
