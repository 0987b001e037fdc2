// The scenario language: every command, its arguments and the errors of bad lines.
#include <gtest/gtest.h>

#include "runnertestsupport.h"

#include "tovruninput.h"
#include "tovscenario.h"

namespace {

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

void PrintTo(const InputCase& c, std::ostream* os) { *os << RunnerCaseName(c.line); }

class ScenarioInput : public ::testing::TestWithParam<InputCase> {};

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
    EXPECT_EQ(recv.body.fields[0].value, 0xFFFFFFFFu);
    EXPECT_EQ(recv.body.fields[1].value, 0xFFFFFFFFu);
    EXPECT_EQ(recv.body.fields[2].text, u"a\"b\\c");
    EXPECT_EQ(recv.body.fields[3].bytes, (std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(s.commands[5].kind, TOVScenarioCommand::LOST);
}

TEST(Scenario, TextIsUtf16)
{
    TOVScenarioCommand cmd = ParseOne("text \"a\\tz\xF0\x9F\x82\xA1\"");
    EXPECT_EQ(cmd.kind, TOVScenarioCommand::TEXT);
    EXPECT_EQ(cmd.text, u"a\tz\U0001F0A1");  // a card from beyond the first plane: two units
}

TEST(Scenario, Expectations)
{
    TOVScenarioCommand send = ParseOne("expect-send 0xE0001003 i32 * str * i32 4 hex *");
    EXPECT_EQ(send.kind, TOVScenarioCommand::EXPECT_SEND);
    ASSERT_EQ(send.body.fields.size(), 4u);
    EXPECT_TRUE(send.body.fields[0].any);
    EXPECT_TRUE(send.body.fields[1].any);
    EXPECT_FALSE(send.body.fields[2].any);
    EXPECT_EQ(send.body.fields[3].kind, TOVBodyField::HEX);
    EXPECT_TRUE(send.body.fields[3].any);
    EXPECT_EQ(ParseOne("expect-send 1 i32 4 *").body.fields[1].kind, TOVBodyField::REST);

    EXPECT_TRUE(ParseOne("expect-send 0x10").body.IsEmpty());
    EXPECT_EQ(ParseOne("expect-no-send 0xE0001001").kind, TOVScenarioCommand::EXPECT_NO_SEND);
    EXPECT_EQ(ParseOne("expect-done").kind, TOVScenarioCommand::EXPECT_DONE);

    TOVScenarioCommand pixel = ParseOne("expect-pixel 239 299 0xF800");
    EXPECT_EQ(pixel.x, 239);
    EXPECT_EQ(pixel.y, 299);
    EXPECT_EQ(pixel.param, 0xF800u);

    TOVScenarioCommand file = ParseOne("expect-file K47Tarvelo\\GameSave.cfg TRV\\AI=1");
    EXPECT_EQ(file.name, "K47Tarvelo\\GameSave.cfg");
    EXPECT_TRUE(file.hasKey);
    EXPECT_EQ(file.key, "TRV\\AI");
    EXPECT_EQ(file.value, "1");
    TOVScenarioCommand empty = ParseOne("expect-file a.ini \"Sec\\\\Key=two words=\"");
    EXPECT_EQ(empty.key, "Sec\\Key");
    EXPECT_EQ(empty.value, "two words=");
    EXPECT_FALSE(ParseOne("expect-file a.ini").hasKey);

    TOVScenarioCommand played = ParseOne("expect-played Sounds.SNL 3");
    EXPECT_EQ(played.name, "Sounds.SNL");
    EXPECT_EQ(played.param, 3u);
    EXPECT_EQ(ParseOne("shot lobby-1").name, "lobby-1");
    EXPECT_EQ(ParseOne("golden table_2.a").kind, TOVScenarioCommand::GOLDEN);
}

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
    EXPECT_TRUE(s.commands.empty());
}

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
                      BadCase{"lost now", "takes 0 argument"}));

}  // namespace
