#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tovdebugout.h"
#include "tovxdebug.h"

namespace {

std::u16string captured;
int calls = 0;

void Capture(const char16_t* text)
{
    captured += text;
    ++calls;
}

class DebugOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        captured.clear();
        calls = 0;
        previous = TOVSetDebugSink(Capture);
    }
    void TearDown() override { TOVSetDebugSink(previous); }
    TOVDebugSink previous = nullptr;
};

}  // namespace

TEST_F(DebugOutput, AssertReportsAndReturns)
{
    tovxAssert("count > 0", "trvplayui.cpp", 123);
    EXPECT_EQ(captured, u"Assertion failed: count > 0, file trvplayui.cpp, line 123\r\n");
}

TEST_F(DebugOutput, TraceFormatsWideArguments)
{
    tovxTrace("seat %d: %s %u%%", -2, u"K\u00e9n", 7u);
    EXPECT_EQ(captured, u"seat -2: K\u00e9n 7%\r\n");
}

TEST_F(DebugOutput, TraceCutsAt1023Units)
{
    std::string longFormat(1500, 'x');
    tovxTrace(longFormat.c_str());
    EXPECT_EQ(captured, std::u16string(1023, u'x') + u"\r\n");
    captured.clear();
    std::u16string longArg(2000, u'y');
    tovxTrace("ab%s", longArg.c_str());
    EXPECT_EQ(captured, u"ab" + std::u16string(1021, u'y') + u"\r\n");
}

TEST_F(DebugOutput, VerifyClassWarnsOnceOnFillPattern)
{
    uint32_t words[4] = {1, 0xCDCDCDCD, 0xCCCCCCCC, 0xCDCDCDCD};
    tovxVerifyClass("TRVCard", words, 3);
    EXPECT_EQ(calls, 0);
    tovxVerifyClass("TRVCard", words, sizeof words);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(captured, u"**** Warning : TRVCard, This Structure/Class has not been all initlized.");
    captured.clear();
    uint32_t clean[3] = {0, 1, 2};
    tovxVerifyClass("TRVCard", clean, sizeof clean);
    EXPECT_EQ(captured, u"");
}
