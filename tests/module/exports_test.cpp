// The module's dynamic symbol table holds exactly the agreed exports.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

std::set<std::string> DefinedDynamicSymbols(const std::string& path)
{
    std::set<std::string> names;
    std::string command = "nm -D --defined-only --format=posix '" + path + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return names;
    char line[4096];
    while (fgets(line, sizeof line, pipe)) {
        std::string s(line);
        std::string name = s.substr(0, s.find(' '));
        if (!name.empty()) names.insert(name);
    }
    pclose(pipe);
    return names;
}

}  // namespace

TEST(ModuleExports, ExactlyTheAgreedSymbols)
{
    std::set<std::string> expected = {"tovxAssert", "tovxTrace", "tovxVerifyClass"};
    EXPECT_EQ(DefinedDynamicSymbols(TARVELO_MODULE_PATH), expected);
}
