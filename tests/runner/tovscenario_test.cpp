// The scenario language: every command, its arguments and the errors of bad lines.
#include <gtest/gtest.h>

#include <filesystem>

#include "runnertestsupport.h"

#include "tovruninput.h"
#include "tovscenario.h"

namespace {

// The checks are EXPECT because gtest's ASSERT returns without a value and cannot stand in a
// function that has a result. If nothing was parsed, a default command is returned instead of
// indexing an empty vector, and the caller's own checks then report on it.
TOVScenarioCommand ParseOne(const std::string& line)
{
    TOVScenario s;
    std::string error;
    EXPECT_EQ(TOVScenario::Parse(line, s, error), 0) << line << ": " << error;
    EXPECT_EQ(s.commands.size(), 1u) << line;
    return s.commands.empty() ? TOVScenarioCommand() : s.commands[0];
}

struct InputCase {
    const char* line;
    uint32_t msg;
    uint32_t param;
};

// gtest finds this overload by the argument's type, so it stays in the same namespace as
// InputCase. Without it a failing case would be shown as the bytes of its struct, pointers
// included.
void PrintTo(const InputCase& c, std::ostream* os) { *os << RunnerCaseName(c.line); }

class ScenarioInput : public ::testing::TestWithParam<InputCase> {};

// One line has to give exactly one INPUT command whose msg and param are already in the host's
// form, so nothing is left to translate when it is played.
TEST_P(ScenarioInput, BecomesOneHostMessage)
{
    const InputCase& c = GetParam();
    TOVScenarioCommand cmd = ParseOne(c.line);
    EXPECT_EQ(cmd.kind, TOVScenarioCommand::INPUT);
    EXPECT_EQ(cmd.msg, c.msg) << c.line;
    EXPECT_EQ(cmd.param, c.param) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScenarioInput,
    ::testing::Values(InputCase{"key down select", UIMSG_KEYDOWN, UIKEY_SELECT},
                      InputCase{"key up back", UIMSG_KEYUP, UIKEY_BACK},
                      InputCase{"key down soft2", UIMSG_KEYDOWN, UIKEY_SOFT2},
                      InputCase{"key down 9", UIMSG_KEYDOWN, 9},
                      InputCase{"raw down 0x1B", UIMSG_RAWKEYDOWN, 0x1B},
                      InputCase{"raw up \"#\"", UIMSG_RAWKEYUP, '#'},
                      InputCase{"raw down \"\\u00e9\"", UIMSG_RAWKEYDOWN, 0xE9},
                      InputCase{"pen down 10 20", UIMSG_PENDOWN, 10 | 20u << 16},
                      InputCase{"pen move 65535 0", UIMSG_PENMOVE, 0xFFFF},
                      InputCase{"pen up 0 299", UIMSG_PENUP, 299u << 16},
                      InputCase{"scroll -120", UIMSG_SCROLL, 0xFFFFFF88},
                      InputCase{"scroll 0x78", UIMSG_SCROLL, 0x78}));

TEST(Scenario, TicksWaitsAndServerTraffic)
{
    TOVScenario s;
    std::string error;
    const char* text =
        "# a comment\n"
        "\n"
        "tick\r\n"
        "tick 25   # trailing comment\n"
        "wait 0\n"
        "wait 1200\n"
        "recv 0xE0001003 i32 -1 i32 0xFFFFFFFF str \"a\\\"b\\\\c\" hex \"01 02\"\n"
        "lost\n";
    ASSERT_EQ(TOVScenario::Parse(text, s, error), 0) << error;
    // Eight lines give six commands, as the comment and the blank line produce none. This is an
    // ASSERT because the indexing below would otherwise run past the end.
    ASSERT_EQ(s.commands.size(), 6u);
    EXPECT_EQ(s.commands[0].count, 1u);
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[0].source, "tick");
    EXPECT_EQ(s.commands[1].count, 25u);
    EXPECT_EQ(s.commands[2].kind, TOVScenarioCommand::WAIT);
    EXPECT_EQ(s.commands[2].count, 0u);
    EXPECT_EQ(s.commands[3].count, 1200u);
    const TOVScenarioCommand& recv = s.commands[4];
    EXPECT_EQ(recv.kind, TOVScenarioCommand::RECV);
    EXPECT_EQ(recv.msg, 0xE0001003u);
    ASSERT_EQ(recv.body.fields.size(), 4u);
    // An i32 is kept as its 32 bits, so the signed and the unsigned spelling, -1 and 0xFFFFFFFF,
    // give the same value.
    EXPECT_EQ(recv.body.fields[0].value, 0xFFFFFFFFu);
    EXPECT_EQ(recv.body.fields[1].value, 0xFFFFFFFFu);
    EXPECT_EQ(recv.body.fields[2].text, u"a\"b\\c");
    EXPECT_EQ(recv.body.fields[3].bytes, (std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(s.commands[5].kind, TOVScenarioCommand::LOST);
}

// The source is UTF-8 and the command holds UTF-16. The \t reaches the parser as two characters
// and is turned into a tab there, whereas the card's four bytes are already in the string.
TEST(Scenario, TextIsUtf16)
{
    TOVScenarioCommand cmd = ParseOne("text \"a\\tz\xF0\x9F\x82\xA1\"");
    EXPECT_EQ(cmd.kind, TOVScenarioCommand::TEXT);
    EXPECT_EQ(cmd.text, u"a\tz\U0001F0A1");  // a card from beyond the first plane: two units
}

TEST(Scenario, Expectations)
{
    // A star in place of a value keeps the field and its type but accepts whatever value it has.
    // The third field shows that the flag belongs to one field and does not carry over to the
    // next.
    TOVScenarioCommand send = ParseOne("expect-send 0xE0001003 i32 * str * i32 4 hex *");
    EXPECT_EQ(send.kind, TOVScenarioCommand::EXPECT_SEND);
    ASSERT_EQ(send.body.fields.size(), 4u);
    EXPECT_TRUE(send.body.fields[0].any);
    EXPECT_TRUE(send.body.fields[1].any);
    EXPECT_FALSE(send.body.fields[2].any);
    EXPECT_EQ(send.body.fields[3].kind, TOVBodyField::HEX);
    EXPECT_TRUE(send.body.fields[3].any);
    // A star without a type is a field of its own, REST, which stands for whatever remains of the
    // body. It is therefore counted in fields, here at index 1.
    EXPECT_EQ(ParseOne("expect-send 1 i32 4 *").body.fields[1].kind, TOVBodyField::REST);

    // An id alone leaves the body empty. For an expectation that means the content is not
    // compared, not that the message must have no content.
    EXPECT_TRUE(ParseOne("expect-send 0x10").body.IsEmpty());
    EXPECT_EQ(ParseOne("expect-no-send 0xE0001001").kind, TOVScenarioCommand::EXPECT_NO_SEND);
    EXPECT_EQ(ParseOne("expect-done").kind, TOVScenarioCommand::EXPECT_DONE);

    TOVScenarioCommand pixel = ParseOne("expect-pixel 239 299 0xF800");
    EXPECT_EQ(pixel.x, 239);
    EXPECT_EQ(pixel.y, 299);
    EXPECT_EQ(pixel.param, 0xF800u);

    // Outside quotes a backslash is an ordinary character, so paths and keys can be written
    // plainly. Inside quotes it starts an escape and has to be doubled, as the next command does
    // to get Sec\Key.
    TOVScenarioCommand file = ParseOne("expect-file K47Tarvelo\\GameSave.cfg TRV\\AI=1");
    EXPECT_EQ(file.name, "K47Tarvelo\\GameSave.cfg");
    EXPECT_TRUE(file.hasKey);
    EXPECT_EQ(file.key, "TRV\\AI");
    EXPECT_EQ(file.value, "1");
    // The quotes are needed for the space in the value. The split is at the first equals sign, so
    // the one at the end stays in the value.
    TOVScenarioCommand empty = ParseOne("expect-file a.ini \"Sec\\\\Key=two words=\"");
    EXPECT_EQ(empty.key, "Sec\\Key");
    EXPECT_EQ(empty.value, "two words=");
    // Without a KEY=VALUE part the command has no key to look up, and hasKey tells that apart from
    // a key with an empty value.
    EXPECT_FALSE(ParseOne("expect-file a.ini").hasKey);

    TOVScenarioCommand played = ParseOne("expect-played Sounds.SNL 3");
    EXPECT_EQ(played.name, "Sounds.SNL");
    EXPECT_EQ(played.param, 3u);
    EXPECT_EQ(ParseOne("shot lobby-1").name, "lobby-1");
    EXPECT_EQ(ParseOne("golden table_2.a").kind, TOVScenarioCommand::GOLDEN);
}

// Only a comment stands before the save keys, and comments do not count as lines that end the
// setup part. Quotes around a value are removed, so "0" and 0 would be stored alike.
TEST(Scenario, SaveKeysComeBeforeEveryOtherLine)
{
    TOVScenario s;
    std::string error;
    ASSERT_EQ(TOVScenario::Parse("# setup\nsave-key TRV\\AI 1\nsave-key TRV\\Sound \"0\"\ntick\n", s, error), 0) << error;
    ASSERT_EQ(s.commands.size(), 3u);
    EXPECT_EQ(s.commands[0].kind, TOVScenarioCommand::SAVE_KEY);
    EXPECT_EQ(s.commands[0].key, "TRV\\AI");
    EXPECT_EQ(s.commands[0].value, "1");
    EXPECT_EQ(s.commands[1].value, "0");
}

TEST(Scenario, WaitsTakeAMessageAndALimit)
{
    // The closing "within 2500" is taken off before the body is read. What remains, i32 3 and the
    // star, makes two fields, and the limit goes into count.
    TOVScenarioCommand send = ParseOne("until-send 0xE0001001 i32 3 * within 2500");
    EXPECT_EQ(send.kind, TOVScenarioCommand::UNTIL_SEND);
    EXPECT_EQ(send.msg, 0xE0001001u);
    EXPECT_EQ(send.count, 2500u);
    ASSERT_EQ(send.body.fields.size(), 2u);
    TOVScenarioCommand recv = ParseOne("until-recv 7");
    EXPECT_EQ(recv.kind, TOVScenarioCommand::UNTIL_RECV);
    // A wait without a limit gets the default in count, so the player always finds a usable number
    // there.
    EXPECT_EQ(recv.count, TOVScenarioCommand::DEFAULT_WITHIN_MS);
    EXPECT_TRUE(recv.body.fields.empty());
    // A quoted "within" is a text of the body.
    EXPECT_EQ(ParseOne("until-recv 7 str \"within\" str \"5\"").body.fields.size(), 2u);
    EXPECT_EQ(ParseOne("until-done within 1").count, 1u);
    TOVScenarioCommand writes = ParseOne("expect-writes K47Tarvelo\\GameSave.cfg 1");
    EXPECT_EQ(writes.kind, TOVScenarioCommand::EXPECT_WRITES);
    EXPECT_EQ(writes.name, "K47Tarvelo\\GameSave.cfg");
    EXPECT_EQ(writes.count, 1u);
}

// The expected outcome of one header. When error is set, only the refusal is compared and server
// and seed are not looked at.
struct HeaderCase {
    const char* text;
    TOVScenario::Server server;
    int seed;        // with seedGiven
    const char* error;  // 0: it parses; else a part of the message
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << RunnerCaseName(c.text); }

class ScenarioHeader : public ::testing::TestWithParam<HeaderCase> {};

// The server header, and the lines each server refuses.
TEST_P(ScenarioHeader, NamesThePeerOrRefuses)
{
    const HeaderCase& c = GetParam();
    TOVScenario s;
    std::string error;
    // The result is kept instead of being asserted at once, because the table mixes texts that
    // must parse with texts that must be refused.
    const int parsed = TOVScenario::Parse(c.text, s, error);
    if (c.error) {
        EXPECT_EQ(parsed, -1) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
        return;
    }
    ASSERT_EQ(parsed, 0) << error;
    EXPECT_EQ(s.server, c.server);
    // A seed of 0 in the table means that none was written, so the flag is checked in every
    // accepted case and the number only where there is one.
    EXPECT_EQ(s.seedGiven, c.seed != 0);
    if (c.seed) {
        EXPECT_EQ(s.seed, c.seed);
    }
}

// Comments may precede the server line and save keys may follow it, but a command or a second
// server line before it is an error. Both the embedded and the tcp server refuse recv. Golden
// images pass with the embedded server and are refused with tcp, as is expect-pixel.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScenarioHeader,
    ::testing::Values(
        HeaderCase{"tick\nrecv 1\n", TOVScenario::SERVER_SCRIPT, 0, nullptr},
        HeaderCase{"# road\nserver embedded\nsave-key TRV\\AI 1\ntick\nlost\ngolden a\n",
                   TOVScenario::SERVER_EMBEDDED, 0, nullptr},
        HeaderCase{"server embedded seed 42\ntick\n", TOVScenario::SERVER_EMBEDDED, 42, nullptr},
        HeaderCase{"server tcp\nuntil-send 1\nlost\n", TOVScenario::SERVER_TCP, 0, nullptr},
        HeaderCase{"server embedded\nrecv 1\n", TOVScenario::SERVER_EMBEDDED, 0, "line 2: recv is refused"},
        HeaderCase{"server tcp\nrecv 1\n", TOVScenario::SERVER_TCP, 0, "line 2: recv is refused"},
        HeaderCase{"server tcp\ngolden a\n", TOVScenario::SERVER_TCP, 0, "line 2: golden and expect-pixel are refused"},
        HeaderCase{"server tcp\nexpect-pixel 0 0 0\n", TOVScenario::SERVER_TCP, 0, "line 2: golden and expect-pixel"},
        HeaderCase{"tick\nserver tcp\n", TOVScenario::SERVER_SCRIPT, 0, "line 2: the server line comes first"},
        HeaderCase{"server tcp\nserver tcp\n", TOVScenario::SERVER_SCRIPT, 0, "line 2: the server line comes first"},
        HeaderCase{"server local\n", TOVScenario::SERVER_SCRIPT, 0, "embedded [seed N] or tcp"},
        HeaderCase{"server embedded seed x\n", TOVScenario::SERVER_SCRIPT, 0, "embedded [seed N] or tcp"}));

TEST(Scenario, IncludedFilesAreReadRelativeToTheIncludingFile)
{
    ScratchFolder dir;
    // Each include is resolved from the folder of the file it stands in. From road/parts,
    // ../../shared/end.scn climbs two levels to shared/end.scn; resolved from road/main.scn it
    // would point outside the scratch folder.
    dir.Write("road/main.scn", "server embedded\nsave-key TRV\\AI 1\ninclude parts/start.scn\nexpect-done\n");
    dir.Write("road/parts/start.scn", "tick 2\ninclude ../../shared/end.scn\n");
    dir.Write("shared/end.scn", "\nuntil-done within 50\n");
    TOVScenario s;
    std::string error;
    ASSERT_EQ(TOVScenario::Load(dir / "road/main.scn", s, error), 0) << error;
    // The included commands are inserted where the include stood, and the include itself leaves
    // none: save-key, tick, until-done, expect-done.
    ASSERT_EQ(s.commands.size(), 4u);
    EXPECT_EQ(s.server, TOVScenario::SERVER_EMBEDDED);
    EXPECT_EQ(s.commands[1].kind, TOVScenarioCommand::TICK);
    EXPECT_EQ(s.commands[1].line, 1);
    EXPECT_EQ(s.commands[2].kind, TOVScenarioCommand::UNTIL_DONE);
    EXPECT_EQ(s.commands[2].line, 2);
    // Comparing paths is purely textual and does not resolve "..", so the stored name must already
    // be free of the climbing parts.
    EXPECT_EQ(std::filesystem::path(s.commands[2].file), std::filesystem::path(dir / "shared/end.scn"));
    EXPECT_EQ(s.commands[3].file, dir / "road/main.scn");

    // The refusals of the including file's server hold in what it includes; an
    // included file has no header of its own; a cycle ends.
    const struct {
        const char* part;
        const char* error;
    } bad[] = {{"recv 1\n", "line 3: in parts/start.scn: line 1: recv is refused"},
               {"server tcp\n", "in parts/start.scn: line 1: the server line comes first"},
               {"save-key TRV\\AI 1\n", "save-key lines belong to the scenario's own file"},
               {"include start.scn\n", "nest too deep"},
               {"include missing.scn\n", "cannot read"}};
    for (const auto& b : bad) {
        dir.Write("road/parts/start.scn", b.part);
        EXPECT_EQ(TOVScenario::Load(dir / "road/main.scn", s, error), -1) << b.part;
        EXPECT_NE(error.find(b.error), std::string::npos) << b.part << " -> " << error;
    }
    // Text handed to Parse has no file behind it, so there is no folder from which an include
    // could be resolved.
    EXPECT_EQ(TOVScenario::Parse("include a.scn\n", s, error), -1);
    EXPECT_NE(error.find("needs a scenario file"), std::string::npos) << error;
}

struct BadCase {
    const char* text;
    const char* error;  // a part of the message, after "line N: "
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << RunnerCaseName(c.text); }

class ScenarioError : public ::testing::TestWithParam<BadCase> {};

TEST_P(ScenarioError, NamesTheLineAndTheFault)
{
    const BadCase& c = GetParam();
    TOVScenario s;
    std::string error;
    ASSERT_EQ(TOVScenario::Parse(std::string("tick\n# fine\n") + c.text + "\ntick\n", s, error), -1) << c.text;
    EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    // The first tick was valid, yet no command may remain: a refused scenario leaves nothing that
    // could be played in part.
    EXPECT_TRUE(s.commands.empty());
}

// Many entries sit just past a limit: 4294967296 is one more than 32 bits hold, 0x10000 one more
// than a 16-bit pixel. Each text must fail for the reason given, so the order of checks matters
// too: "save-key TRV\AI" also comes too late in the script, but the missing argument is what gets
// reported. A tick of 0 is refused although a wait of 0 is allowed, and "until-done 5" fails
// because a limit needs the word within.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScenarioError,
    ::testing::Values(BadCase{"press select", "unknown command 'press'"},
                      BadCase{"tick 0", "not a number from 1"},
                      BadCase{"tick two", "not a number"},
                      BadCase{"tick 1 2", "takes 1 argument"},
                      BadCase{"save-key TRV\\AI 1", "before every other line"},
                      BadCase{"save-key TRV\\AI", "takes 2 argument"},
                      BadCase{"wait -5", "not a number from 0"},
                      BadCase{"wait 999999999999", "too large (at most 2147483647)"},
                      BadCase{"key sideways select", "down or up"},
                      BadCase{"key down enter", "unknown key 'enter'"},
                      BadCase{"raw down \"ab\"", "one character"},
                      BadCase{"raw down 0x", "not a raw code"},
                      BadCase{"pen down 10", "takes 3 argument"},
                      BadCase{"pen down 10 70000", "0 to 65535"},
                      BadCase{"pen tap 1 1", "down, move or up"},
                      BadCase{"scroll 0x100000000", "not a scroll step"},
                      BadCase{"text hello", "quoted text"},
                      BadCase{"text \"open", "unterminated text"},
                      BadCase{"text \"\\q\"", "unknown escape"},
                      BadCase{"text \"\\u12\"", "four hex digits"},
                      BadCase{"recv", "needs a message id"},
                      BadCase{"recv 0x1FFFFFFFF", "not a message id"},
                      BadCase{"recv 1 i32 *", "only stands in expectations"},
                      BadCase{"recv 1 *", "only stands in expectations"},
                      BadCase{"recv 1 i64 3", "unknown field type 'i64'"},
                      BadCase{"recv 1 i32", "needs a value"},
                      BadCase{"recv 1 i32 4294967296", "not an i32"},
                      BadCase{"recv 1 str plain", "quoted text"},
                      BadCase{"recv 1 hex 123", "pairs of digits"},
                      BadCase{"recv 1 hex zz", "not hex bytes"},
                      BadCase{"expect-send 1 * i32 2", "comes last"},
                      BadCase{"expect-send 1 hex * i32 2", "comes last"},
                      BadCase{"expect-no-send", "takes 1 argument"},
                      BadCase{"expect-done now", "takes 0 argument"},
                      BadCase{"expect-pixel 1 2 0x10000", "not an RGB565 value"},
                      BadCase{"expect-file a.ini novalue", "KEY=VALUE"},
                      BadCase{"expect-file a.ini =1", "KEY=VALUE"},
                      BadCase{"expect-played Sounds.SNL x", "not an item number"},
                      BadCase{"shot ../outside", "not an image name"},
                      BadCase{"golden a/b", "not an image name"},
                      BadCase{"golden .hidden", "not an image name"},
                      BadCase{"lost now", "takes 0 argument"},
                      BadCase{"until-send", "needs a message id"},
                      BadCase{"until-send 1 within 0", "within takes a number of ms from 1"},
                      BadCase{"until-recv 1 within soon", "within takes a number"},
                      BadCase{"until-done 5", "takes 0 argument"},
                      BadCase{"expect-writes a.cfg", "takes 2 argument"},
                      BadCase{"expect-writes a.cfg -1", "not a number of writes"},
                      BadCase{"include", "include takes one file"}));

}  // namespace
