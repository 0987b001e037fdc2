// Message bodies as scenarios write them: encoding, matching, and bodies that lie.
#include <gtest/gtest.h>

#include "runnertestsupport.h"

#include "tovbodypattern.h"
#include "tovscenario.h"

namespace {

TOVBodyPattern Pattern(const std::string& fields)
{
    TOVScenario s;
    std::string error;
    EXPECT_EQ(TOVScenario::Parse("expect-send 1 " + fields, s, error), 0) << error;
    return s.commands.empty() ? TOVBodyPattern() : s.commands[0].body;
}

std::vector<uint8_t> Bytes(const std::string& fields)
{
    TOVScenario s;
    std::string error;
    EXPECT_EQ(TOVScenario::Parse("recv 1 " + fields, s, error), 0) << error;
    return s.commands.empty() ? std::vector<uint8_t>() : s.commands[0].body.Encode();
}

TEST(BodyPattern, EncodesLikeTheMessageBufferWithZeroPadding)
{
    // An int and a string of three units: 16 bytes, the padding zero.
    EXPECT_EQ(Bytes("i32 5 str \"abc\""),
              (std::vector<uint8_t>{5, 0, 0, 0, 3, 0, 0, 0, 'a', 0, 'b', 0, 'c', 0, 0, 0}));
    EXPECT_EQ(Bytes("str \"\""), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(Bytes("str \"ab\" i32 -2"), (std::vector<uint8_t>{2, 0, 0, 0, 'a', 0, 'b', 0, 0xFE, 0xFF, 0xFF, 0xFF}));
    // Raw bytes stand as written, unpadded.
    EXPECT_EQ(Bytes("hex 0a0b0c i32 1"), (std::vector<uint8_t>{10, 11, 12, 1, 0, 0, 0}));
    EXPECT_TRUE(Bytes("").empty());
}

struct MatchCase {
    const char* pattern;
    const char* body;  // fields of the body, as recv writes them
    bool matches;
    const char* why;   // a part of the reason when it does not
};

void PrintTo(const MatchCase& c, std::ostream* os) { *os << RunnerCaseName(std::string(c.pattern) + " vs " + c.body); }

class BodyMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(BodyMatch, ComparesFieldByField)
{
    const MatchCase& c = GetParam();
    std::vector<uint8_t> body = Bytes(c.body);
    std::string why;
    EXPECT_EQ(Pattern(c.pattern).Match(body.data(), static_cast<int>(body.size()), why), c.matches ? 1 : 0)
        << c.pattern << " vs " << c.body << ": " << why;
    if (!c.matches) {
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BodyMatch,
    ::testing::Values(
        MatchCase{"", "i32 1 str \"x\"", true, ""},
        MatchCase{"i32 7 str \"Ann\"", "i32 7 str \"Ann\"", true, ""},
        MatchCase{"i32 * str *", "i32 9 str \"anything\"", true, ""},
        MatchCase{"i32 1 *", "i32 1 i32 2 i32 3", true, ""},
        MatchCase{"i32 1 *", "i32 1", true, ""},
        MatchCase{"i32 1 hex *", "i32 1 hex 0102", true, ""},
        MatchCase{"hex \"\"", "", true, ""},
        MatchCase{"i32 -1", "i32 0xFFFFFFFF", true, ""},
        MatchCase{"i32 7", "i32 8", false, "field 1 (i32): expected 7 (0x7), saw 8 (0x8)"},
        MatchCase{"i32 7 str \"Ann\"", "i32 7 str \"Anne\"", false, "field 2 (str): expected \"Ann\", saw \"Anne\""},
        MatchCase{"i32 7", "i32 7 i32 8", false, "4 more bytes than the fields describe: 08000000"},
        MatchCase{"hex \"\"", "i32 0", false, "4 more bytes"},
        MatchCase{"i32 7 i32 8", "i32 7", false, "field 2 (i32): the body ends at byte 4"},
        MatchCase{"str *", "", false, "field 1 (str): the body ends"},
        MatchCase{"hex 0102", "hex 01", false, "field 1 (hex): expected 0102, saw 01"},
        // A count far beyond the body is refused before anything is read.
        MatchCase{"str *", "i32 0x7FFFFFFF i32 0", false, "count of 2147483647 units runs past the end"},
        MatchCase{"str *", "i32 0xFFFFFFFF", false, "runs past the end"},
        // A string without its padding is cut short.
        MatchCase{"str \"a\"", "i32 1 hex 6100", false, "runs past the end"}));

}  // namespace
