// The module's dynamic symbol table holds exactly the agreed exports.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

// Names that are not mangled, such as those of C functions, make the demangler fail and are
// returned unchanged.
std::string Demangle(const std::string& name)
{
    int status = 0;
    char* text = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
    std::string result = status == 0 && text ? text : name;
    // The demangler allocates its result with malloc, so it is freed here, after the copy into
    // result. On failure the pointer is null, which free accepts.
    std::free(text);
    return result;
}

// Demangled names of the defined dynamic symbols (constructor and destructor
// variants share one name).
std::set<std::string> DefinedDynamicSymbols(const std::string& path)
{
    std::set<std::string> names;
    // The -D option reads the dynamic table, and --defined-only leaves out symbols the module
    // merely imports. The posix format puts the name first on each line. The quotes keep a path
    // with spaces in one piece.
    std::string command = "nm -D --defined-only --format=posix '" + path + "'";
    FILE* pipe = popen(command.c_str(), "r");
    // An empty set cannot equal the expected one, so failing to start the command fails the test
    // instead of passing unnoticed.
    if (!pipe) return names;
    char line[4096];
    while (fgets(line, sizeof line, pipe)) {
        std::string s(line);
        // The cut at the first space must come before demangling, because demangled names contain
        // spaces themselves, as in "TOVPoint const&".
        std::string name = s.substr(0, s.find(' '));
        if (!name.empty()) names.insert(Demangle(name));
    }
    pclose(pipe);
    return names;
}

// The grid class as its host sees it: constructor, Create, destructor, every public
// and protected method, its vtable and typeinfo, and the thunk of its observer base.
const char* const GRID_SYMBOLS[] = {
    "TOVGrid::TOVGrid(TOVControl*, TOVCanvas*, unsigned int, TOVPoint const&, TOVPoint const&, TOVFont*, TOVFont*, "
    "TOVFont*, int, int, int, int)",
    "TOVGrid::Create(TOVControl*, TOVCanvas*, unsigned int, TOVPoint const&, TOVPoint const&, TOVFont*, TOVFont*, "
    "TOVFont*, int, int, int, int)",
    "TOVGrid::~TOVGrid()",
    "TOVGrid::Free()",
    "TOVGrid::Releasei()",
    "TOVGrid::Add(TOVString const&, TOVImage*, TOVImage*, TOVImage*, void*)",
    "TOVGrid::InsertItem(int, TOVString const&, TOVImage*, TOVImage*, TOVImage*, void*)",
    "TOVGrid::Remove(int)",
    "TOVGrid::Clear()",
    "TOVGrid::SetItemText(int, TOVString const&)",
    "TOVGrid::SetItem(int, TOVString const&)",
    "TOVGrid::GetItemText(int, TOVString&)",
    "TOVGrid::GetItem(int, TOVString&)",
    "TOVGrid::SetItemImage(int, TOVImage*, TOVImage*, TOVImage*)",
    "TOVGrid::GetItemImage(int)",
    "TOVGrid::SetItemData(int, void*)",
    "TOVGrid::GetItemData(int)",
    "TOVGrid::DimItem(int, int)",
    "TOVGrid::IsDimed(int)",
    "TOVGrid::GetItemCount()",
    "TOVGrid::SetItemIndex(int)",
    "TOVGrid::GetItemIndex()",
    "TOVGrid::SetTopIndex(int)",
    "TOVGrid::GetTopIndex()",
    "TOVGrid::ShowItem(int)",
    "TOVGrid::IsItemVisible(int)",
    "TOVGrid::GetViewPos(int)",
    "TOVGrid::GetViewRect(int)",
    "TOVGrid::GetItemRect(int, TOVPoint*, TOVPoint*)",
    "TOVGrid::CanScorllUp()",
    "TOVGrid::CanScorllDown()",
    "TOVGrid::CanScorllLeft()",
    "TOVGrid::CanScorllRight()",
    "TOVGrid::SetFont(TOVGRIDFONT, TOVFont*)",
    "TOVGrid::GetFont(TOVGRIDFONT)",
    "TOVGrid::SetColor(unsigned int, unsigned int, unsigned int)",
    "TOVGrid::SetFxTable(int, TOVBlendTable8*)",
    "TOVGrid::GetFxTable(int)",
    "TOVGrid::SetAlignType(int)",
    "TOVGrid::GetAlignType()",
    "TOVGrid::SetLoopType(int)",
    "TOVGrid::GetLoopType()",
    "TOVGrid::SetTextIndent(int)",
    "TOVGrid::GetTextIndent()",
    "TOVGrid::SetSelectDimmed(int)",
    "TOVGrid::CanSelectDimmed()",
    "TOVGrid::SetSpeedEnable()",
    "TOVGrid::SetDrawObserver(TOVGridDrawObserver*)",
    "TOVGrid::SetCustomLineHeight(int)",
    "TOVGrid::SetCustomColumnWidth(int)",
    "TOVGrid::IsCustomLineHeight()",
    "TOVGrid::IsCustomLineWidth()",
    "TOVGrid::IsCustomColumnNum()",
    "TOVGrid::GetCustomColumnNum()",
    "TOVGrid::GetColumnNum()",
    "TOVGrid::GetLineNum()",
    "TOVGrid::GetColumnWidth()",
    "TOVGrid::GetLineHeight()",
    "TOVGrid::ResetParams()",
    "TOVGrid::Paint()",
    "TOVGrid::Update(int)",
    "TOVGrid::HandleMsg(unsigned int, unsigned int)",
    "TOVGrid::HandleCtrlMsg(TOVControl*, unsigned int, unsigned long)",
    "non-virtual thunk to TOVGrid::HandleCtrlMsg(TOVControl*, unsigned int, unsigned long)",
    "vtable for TOVGrid",
    "typeinfo for TOVGrid",
    "typeinfo name for TOVGrid",
};

}  // namespace

// The comparison works both ways: a missing export fails, and so does an extra one, such as a
// helper that became visible by accident. A method added to or removed from the exported grid
// class therefore needs the same change in GRID_SYMBOLS, spelled as the demangler prints it.
// Return types are not part of these names, so changing only a return type goes unnoticed here.
TEST(ModuleExports, ExactlyTheAgreedSymbols)
{
    // These four appear without parameter lists, so they must be exported with C linkage. With C++
    // linkage the demangler would add their parameters and the names would no longer match.
    std::set<std::string> expected = {"CreateTOVApp", "tovxAssert", "tovxTrace", "tovxVerifyClass"};
    expected.insert(std::begin(GRID_SYMBOLS), std::end(GRID_SYMBOLS));
    EXPECT_EQ(DefinedDynamicSymbols(TARVELO_MODULE_PATH), expected);
}
