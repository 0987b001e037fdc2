// The command line of tarvelo-run.
#include <gtest/gtest.h>

#include <vector>

#include "tovrunoptions.h"

namespace {

// Puts the program name in front, because Parse takes a count and an array laid out like those of
// main. args is a copy, so the insertion leaves the caller's list alone.
int Parse(std::vector<const char*> args, TOVRunOptions& o, std::string& message)
{
    args.insert(args.begin(), "tarvelo-run");
    return TOVRunOptions::Parse(static_cast<int>(args.size()), args.data(), o, message);
}

TEST(RunOptions, Defaults)
{
    TOVRunOptions o;
    std::string message;
    ASSERT_EQ(Parse({}, o, message), TOVRunOptions::PARSE_OK) << message;
    EXPECT_EQ(o.tickMs, 50);
    EXPECT_EQ(o.zoom, 2);
    // The user id is kept as two 32-bit halves; the default 10001 fits in the low one.
    EXPECT_EQ(o.userLow, 10001u);
    EXPECT_EQ(o.userHigh, 0u);
    EXPECT_FALSE(o.hasServerUrl);
    EXPECT_TRUE(o.serverHost.empty());
    EXPECT_FALSE(o.saveDirGiven);
    EXPECT_FALSE(o.saveDir.empty());
    EXPECT_NE(o.module.find("libtarvelo.so"), std::string::npos);
    // Compares the last four characters; substr would throw if the path were shorter than that.
    EXPECT_EQ(o.resDir.substr(o.resDir.size() - 4), "/res");
}

TEST(RunOptions, EveryOption)
{
    TOVRunOptions o;
    std::string message;
    ASSERT_EQ(Parse({"--module", "m.so", "--res-dir", "r", "--save-dir", "s", "--seed", "9", "--tick-ms", "20",
                     "--nick", "Bo", "--user-id", "0x500000007", "--server-url", "", "--server", "[::1]:4000",
                     "--ai", "--shots", "sh", "--shot-every", "0", "--log", "l.txt", "--for", "3000", "--headless",
                     "--zoom", "3", "--golden-dir", "g"},
                    o, message),
              TOVRunOptions::PARSE_OK)
        << message;
    EXPECT_EQ(o.module, "m.so");
    EXPECT_EQ(o.resDir, "r");
    EXPECT_EQ(o.saveDir, "s");
    EXPECT_TRUE(o.saveDirGiven);
    EXPECT_EQ(o.seed, 9);
    EXPECT_EQ(o.tickMs, 20);
    EXPECT_EQ(o.nick, "Bo");
    // 0x500000007 is wider than 32 bits: the low half is 7 and the high half 5.
    EXPECT_EQ(o.userLow, 7u);
    EXPECT_EQ(o.userHigh, 5u);
    EXPECT_TRUE(o.hasServerUrl);  // given, even empty
    EXPECT_EQ(o.serverUrl, "");
    // The brackets keep the colons of an IPv6 address apart from the one before the port, and they
    // are stripped from the host.
    EXPECT_EQ(o.serverHost, "::1");
    EXPECT_EQ(o.serverPort, 4000);
    EXPECT_TRUE(o.ai);
    EXPECT_EQ(o.shots, "sh");
    EXPECT_EQ(o.shotEveryMs, 0);
    EXPECT_EQ(o.log, "l.txt");
    EXPECT_EQ(o.forMs, 3000);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.zoom, 3);
    EXPECT_EQ(o.goldenDir, "g");

    // The same o is parsed into again, so the checks below look just at the options given here.
    ASSERT_EQ(Parse({"--script", "a.scn", "--update-golden"}, o, message), TOVRunOptions::PARSE_OK) << message;
    EXPECT_EQ(o.script, "a.scn");
    EXPECT_TRUE(o.updateGolden);
}

TEST(RunOptions, RefusedCommandLines)
{
    // Several values sit right at a limit: 65536 is one above the highest port, and
    // 0x10000000000000000 is 2^64, one more than 64 bits hold. Others are refused for their
    // combination, such as --script with --fast.
    const std::vector<std::vector<const char*>> bad = {
        {"--tick-ms", "0"},        {"--zoom", "9"},           {"--for", "-1"},
        {"--headless", "--window"}, {"--server", "nohost"},    {"--server", "h:0"},
        {"--server", "h:65536"},   {"--server", ":80"},       {"--user-id", "-3"},
        {"--user-id", "12x"},      {"--user-id", "0x10000000000000000"},
        {"--script", "a", "--window"}, {"--unknown"},         {"--fast", "--window"},
        {"--hands", "-1"},         {"--cycles", "x"},         {"--script", "a", "--fast"},
        {"--script", "a", "--hands", "2"},
    };
    for (const auto& args : bad) {
        TOVRunOptions o;
        std::string message;
        // --unknown stands alone in its list, so the second argument is printed just when there is
        // one.
        EXPECT_EQ(Parse(args, o, message), TOVRunOptions::PARSE_ERROR) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_FALSE(message.empty());
    }
}

TEST(RunOptions, HelpListsTheKeys)
{
    TOVRunOptions o;
    std::string message;
    // Help is neither a success to run with nor an error: it has its own result, and its text
    // comes back in the string that otherwise carries the error.
    ASSERT_EQ(Parse({"--help"}, o, message), TOVRunOptions::PARSE_EXIT);
    for (const char* part : {"--script", "--update-golden", "--server", "F1, F2", "raw 0x7F", "wheel", "soft1", "--fast",
                             "--hands", "--cycles", "server embedded", "server tcp", "report"})
        EXPECT_NE(message.find(part), std::string::npos) << part;
}

}  // namespace
