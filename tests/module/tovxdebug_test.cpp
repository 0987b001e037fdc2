/*
 * Checks the text that the assert, trace and class check functions send to the debug sink. The
 * fixture installs a sink that appends each piece to one string and counts the calls, and puts the
 * earlier sink back afterwards. Tests that make several calls clear the string in between, since
 * it would otherwise keep growing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "tovdebugout.h"
#include "tovxdebug.h"

namespace {

std::u16string captured;
int calls = 0;

// The sink is a plain function with no object to write to, so its results are kept at file scope.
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
    // The %s conversion takes UTF-16 text although the format itself is narrow.
    tovxTrace("seat %d: %s %u%%", -2, u"K\u00e9n", 7u);
    EXPECT_EQ(captured, u"seat -2: K\u00e9n 7%\r\n");
}

TEST_F(DebugOutput, TraceConversionsTakeTheirArgumentsBeforeText)
{
    // Most cases end in a %s that must print "ok". If the conversion before it took too few or too
    // many arguments, that %s would read the wrong one.
    const char16_t* decoy = u"decoy";
    char address[32];
    std::snprintf(address, sizeof address, "%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(decoy)));
    int written = 5;
    struct Case {
        const char* name;
        // Lambdas without captures convert to this pointer type, so the decoy and the counter are
        // handed in as parameters.
        void (*call)(const char16_t* decoy, int* written);
        std::u16string want;
    } cases[] = {
        {"%p", [](const char16_t* d, int*) { tovxTrace("%p %s", d, u"ok"); },
         std::u16string(address, address + std::strlen(address)) + u" ok\r\n"},
        {"%o", [](const char16_t*, int*) { tovxTrace("%o %s", 8u, u"ok"); }, u"10 ok\r\n"},
        {"%n", [](const char16_t*, int* w) { tovxTrace("a%nb %s", w, u"ok"); }, u"ab ok\r\n"},
        {"%*d", [](const char16_t*, int*) { tovxTrace("[%*d] %s", 3, 7, u"ok"); }, u"[  7] ok\r\n"},
        {"%-*d", [](const char16_t*, int*) { tovxTrace("[%*d] %s", -3, 7, u"ok"); }, u"[7  ] ok\r\n"},
        {"%.*s", [](const char16_t* d, int*) { tovxTrace("[%.*s] %s", 2, d, u"ok"); }, u"[de] ok\r\n"},
        {"%f", [](const char16_t*, int*) { tovxTrace("[%f] %d %s", 1.5, 4, u"ok"); }, u"[] 4 ok\r\n"},
        {"%Lf", [](const char16_t*, int*) { tovxTrace("[%Lf] %d %s", 1.5L, 4, u"ok"); }, u"[] 4 ok\r\n"},
        {"%zu", [](const char16_t*, int*) { tovxTrace("%zu %s", static_cast<size_t>(5000000000u), u"ok"); },
         u"5000000000 ok\r\n"},
    };
    for (const Case& c : cases) {
        captured.clear();
        c.call(decoy, &written);
        EXPECT_EQ(captured, c.want) << c.name;
    }
    // The %n conversion uses up its pointer but stores nothing through it.
    EXPECT_EQ(written, 5);
}

TEST_F(DebugOutput, TraceCutsAt1023Units)
{
    std::string longFormat(1500, 'x');
    tovxTrace(longFormat.c_str());
    EXPECT_EQ(captured, std::u16string(1023, u'x') + u"\r\n");
    captured.clear();
    std::u16string longArg(2000, u'y');
    tovxTrace("ab%s", longArg.c_str());
    // The limit covers the whole line, 2 + 1021 = 1023 units, and the line end is added on top.
    EXPECT_EQ(captured, u"ab" + std::u16string(1021, u'y') + u"\r\n");
}

TEST_F(DebugOutput, VerifyClassWarnsOnceOnFillPattern)
{
    uint32_t words[4] = {1, 0xCDCDCDCD, 0xCCCCCCCC, 0xCDCDCDCD};
    tovxVerifyClass("TRVCard", words, 3);
    EXPECT_EQ(calls, 0);
    tovxVerifyClass("TRVCard", words, sizeof words);
    // The one warning reaches the sink in three pieces, although several words hold a fill
    // pattern.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(captured, u"**** Warning : TRVCard, This Structure/Class has not been all initlized.");
    captured.clear();
    uint32_t clean[3] = {0, 1, 2};
    tovxVerifyClass("TRVCard", clean, sizeof clean);
    EXPECT_EQ(captured, u"");
}
