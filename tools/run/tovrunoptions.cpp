/*
 * Turns the argument vector into one filled options struct plus a status and a message for the
 * caller to print. Parse resets the struct, puts the defaults in it, then binds CLI11 options
 * straight to its members, so whatever the user leaves out keeps its default. Values that need
 * more than a type check (user id, server address, server URL) go through local strings and are
 * converted after CLI11 has finished. The combination rules for --script come last, when the final
 * values are known.
 */
#include "tovrunoptions.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "tovruninput.h"

#ifndef TARVELO_DEFAULT_MODULE
#define TARVELO_DEFAULT_MODULE "libtarvelo.so"
#endif
#ifndef TARVELO_DEFAULT_RES_DIR
// Relative, so without a value from the build the folder is looked for from the working directory.
#define TARVELO_DEFAULT_RES_DIR "res"
#endif
#ifndef TARVELO_GOLDEN_DIR
#define TARVELO_GOLDEN_DIR "tests/golden"
#endif

namespace {

// Decimal or 0x hex, up to 64 bits, nothing after it.
bool ParseUnsigned(const std::string& text, uint64_t& out)
{
    // strtoull takes a minus sign and wraps the value round, so "-1" would come out as a huge id;
    // signs are turned away first.
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    // strtoull sets errno on overflow but does not clear it on success, so an old value would look
    // like a failure.
    errno = 0;
    char* end = nullptr;
    out = std::strtoull(text.c_str(), &end, 0);
    // The end pointer must stand on the terminator: "12ab" stops at 'a' and is refused. With base
    // 0 "0x2711" and "10001" give the same number.
    return errno == 0 && end && *end == 0;
}

// HOST:PORT, HOST may be an IPv6 address in brackets.
bool SplitServer(const std::string& text, std::string& host, int& port)
{
    // The last colon separates the port, since an IPv6 host has colons of its own: "[::1]:7000"
    // splits into "[::1]" and "7000", and the brackets then come off to leave "::1".
    size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    uint64_t p = 0;
    // host is already written when the port is refused, so its value counts only when the result
    // is true.
    if (!ParseUnsigned(text.substr(colon + 1), p) || p < 1 || p > 65535) return false;
    port = static_cast<int>(p);
    return true;
}

}  // namespace

std::string TOVRunOptions::DefaultModule()
{
    // The error_code overloads report failure without throwing; if /proc cannot be read, the
    // build's default is used.
    std::error_code failed;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (!failed) {
        std::filesystem::path beside = self.parent_path() / "libtarvelo.so";
        if (std::filesystem::exists(beside, failed)) return beside.string();
    }
    return TARVELO_DEFAULT_MODULE;
}

// Tries XDG_DATA_HOME, then HOME, then a folder relative to the working directory. The path is
// only put together here; nothing is created.
std::string TOVRunOptions::DefaultSaveDir()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    // The XDG base directory rules accept absolute paths only, so a relative value is passed over
    // and HOME decides.
    if (data && data[0] == '/') return std::string(data) + "/tarvelo";
    const char* home = std::getenv("HOME");
    if (home && home[0]) return std::string(home) + "/.local/share/tarvelo";
    return "tarvelo-save";
}

// Parse prints this as the footer of --help. The list is plain text beside the mapping in
// TOVRunWindow::MapKey and MapText, so a key changed there has to be changed here by hand.
std::string TOVRunOptions::KeyHelp()
{
    return "Keys in the window:\n"
           "  arrows         the direction keys       Enter      Select\n"
           "  F1, F2         the left and right soft keys\n"
           "  Esc            raw Escape (the module's Back)\n"
           "  Backspace      raw 0x08                 typed characters, digits, * and #: their raw codes\n"
           "  space (held)   raw 0x7F, the status panel\n"
           "  mouse          the stylus               wheel      scroll\n"
           "Scenario key names: select soft1 soft2 up down left right back\n";
}

int TOVRunOptions::Parse(int argc, const char* const* argv, TOVRunOptions& out, std::string& message)
{
    // Starts from a fresh struct, so nothing from an earlier call survives. The defaults below
    // must be in place before the options are added, because each option captures its variable's
    // current value for the help text.
    out = TOVRunOptions();
    out.module = DefaultModule();
    out.resDir = TARVELO_DEFAULT_RES_DIR;
    out.pictures = TARVELO_DEFAULT_PICTURE_DIR;
    out.saveDir = DefaultSaveDir();
    out.goldenDir = TARVELO_GOLDEN_DIR;
    // The default id goes through the same text conversion as one typed by the user.
    std::string userId = std::to_string(out.userLow), server, serverUrl;

    CLI::App app("Runs the Tarvelo module: loads it, hosts it and drives it tick by tick against the built-in\n"
                 "simulated server (or --server, or a --script). A free run says at its start what it does and\n"
                 "where its files go; it writes screenshots only with --shots, and it ends with a report: hands,\n"
                 "tables, lobbies, virtual and wall time, memory at the first lobby, each new one and the end.\n"
                 "It exits 2 when the resource folder or its Game.ini is missing and 1 when the server closes\n"
                 "the connection. With --hands or --cycles it also exits 1 when the module ends before the goal\n"
                 "or the run stalls (no hand ended and no new lobby for ten minutes of its clock).\n"
                 "A --script runs against the server its header names: the script itself, `server embedded\n"
                 "[seed N]` or `server tcp` (that one, and only that one, with --server).",
                 "tarvelo-run");
    // Options copy these settings when they are added, so this line has to precede the first
    // add_option.
    app.option_defaults()->always_capture_default();
    app.add_option("--module", out.module, "the module library");
    app.add_option("--res-dir", out.resDir, "the resource folder");
    app.add_option("--pictures", out.pictures, "the folder the server's pictures are served from");
    app.add_option("--save-dir", out.saveDir, "the save folder (a fresh temporary one for --script)");
    app.add_option("--seed", out.seed, "seed of the embedded server");
    app.add_option("--tick-ms", out.tickMs, "milliseconds per tick")->check(CLI::Range(1, 10000));
    app.add_option("--nick", out.nick, "the own nickname");
    app.add_option("--user-id", userId, "the own user id, a 64-bit number (its low 32 bits are the low word)");
    app.add_option("--server-url", serverUrl, "the server URL of the launch block (default: the module's own)");
    app.add_option("--server", server, "play against a server process over TCP, HOST:PORT (wall clock)");
    app.add_flag("--ai", out.ai, "automatic play for this run (sets TRV\\AI, restored afterwards)");
    app.add_option("--shots", out.shots, "folder of PNG screenshots (on every screen change and every --shot-every ms)");
    app.add_option("--shot-every", out.shotEveryMs, "ms between screenshots while the screen changes; 0: on changes only")
        ->check(CLI::Range(0, 3600000));
    app.add_option("--log", out.log, "the traffic log file");
    // The limit of INT32_MAX ms is a little under 25 days.
    app.add_option("--for", out.forMs, "stop after this many ms; 0: when the module ends")
        ->check(CLI::Range(int64_t{0}, int64_t{INT32_MAX}));
    // The pointers are kept so that the flags below can exclude each other; CLI11 then reports
    // --window with --headless, or --fast with --window, as a parse error.
    auto* headless = app.add_flag("--headless", out.headless, "no window");
    auto* window = app.add_flag("--window", out.window, "a window (needs SDL2 and a display)")->excludes(headless);
    app.add_flag("--fast", out.fast, "free run on the virtual clock, as fast as it goes (headless)")->excludes(window);
    app.add_option("--hands", out.hands, "free run: stop after this many hands (PKT_RESULTS taken); 0: no goal")
        ->check(CLI::Range(0, INT32_MAX));
    app.add_option("--cycles", out.cycles,
                   "free run: stop once back in a new lobby this many times (MSG_LOGIN after MSG_LEAVE_TABLE)")
        ->check(CLI::Range(0, INT32_MAX));
    app.add_option("--zoom", out.zoom, "window zoom")->check(CLI::Range(1, 8));
    app.add_option("--script", out.script, "run a scenario (tests/scenarios/README.md); exit 1 when it fails");
    app.add_flag("--update-golden", out.updateGolden, "rewrite the golden images a scenario compares with");
    app.add_option("--golden-dir", out.goldenDir, "folder of the golden images");
    app.footer(KeyHelp());

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        std::ostringstream text, error;
        int code = app.exit(e, text, error);
        message = text.str() + error.str();
        return code == 0 ? PARSE_EXIT : PARSE_ERROR;
    }

    uint64_t id = 0;
    if (!ParseUnsigned(userId, id)) {
        message = "--user-id: '" + userId + "' is not a number";
        return PARSE_ERROR;
    }
    // Asks whether the option was typed, since saveDir holds a default and its value alone cannot
    // tell.
    out.saveDirGiven = app.count("--save-dir") > 0;
    out.userLow = static_cast<uint32_t>(id);
    // For example 4294977297 is 0x100002711: the low word is 10001 and the high word 1.
    out.userHigh = static_cast<uint32_t>(id >> 32);
    // The flag follows the option's presence, not its text, so an empty URL given on purpose still
    // counts as given.
    if (app.count("--server-url")) {
        out.hasServerUrl = true;
        out.serverUrl = serverUrl;
    }
    if (!server.empty() && !SplitServer(server, out.serverHost, out.serverPort)) {
        message = "--server: '" + server + "' is not HOST:PORT with a port from 1 to 65535";
        return PARSE_ERROR;
    }
    // A goal of 0 means no goal, so "--hands 0" beside --script passes.
    if (!out.script.empty() && (out.window || out.fast || out.hands || out.cycles)) {
        message = "--script runs headless on its own clock: it takes none of --window, --fast, --hands, --cycles";
        return PARSE_ERROR;
    }
    // Set after parsing, so code that reads headless need not look at fast as well.
    if (out.fast) out.headless = true;
    return PARSE_OK;
}
