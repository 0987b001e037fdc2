/*
 * Loads, replaces and releases the shared packages and fonts, and offers the screens helpers for
 * block lists, contacts and text that must fit a space. LoadResources reads the engine, the
 * resource folder and the language from host and settings, so those must be filled in first.
 * ReleaseResources nulls each pointer it gives up, so the destructor can run it again after an
 * explicit call.
 */
#include "trvgamedata.h"

#include "tovcanvas.h"
#include "tovcontactlist.h"
#include "tovengine.h"
#include "tovfont.h"
#include "tovimgmanager.h"
#include "trvpopup.h"

const char16_t* const TRVGameData::DEFAULT_SERVER_URL = u"http://tarvelo.example.net:80";

namespace {

struct FontFile {
    const char16_t* file;
    int colour;
};
const FontFile FONT_FILES[FONT_COUNT] = {
    {u"1.BFT", 0xFFFF}, {u"1.BFT", 0x0000}, {u"1.BFT", 0xF64C}, {u"1.BFT", 0x0FFF},
    {u"1.BFT", 0x8451}, {u"1.BFT", 0xFFFF}, {u"3.BFT", 0xFFFF},
};

// The position in the table is the PAGE_ constant, so both must keep the same order.
const char16_t* const PAGE_FILES[PAGE_COUNT] = {
    u"QTL_ChatLog.qtl",     u"QTL_Help.qtl",      u"QTL_PlayUI_Help.qtl",  u"QTL_About.qtl",
    u"QTL_PlayUI_Rank.qtl", u"QTL_PlayAgain.qtl", u"QTL_LobbyUI_Rank.qtl", u"QTL_Loading.qtl",
};

const char16_t* LanguageFolder(int language)
{
    switch (language) {
    case 2:
        return u"QTL\\QTL_CN\\";
    case 3:
        return u"QTL\\QTL_HK\\";
    case 4:
        return u"QTL\\QTL_TW\\";
    default:
        return u"QTL\\QTL_EN\\";
    }
}

// Takes the pointer by reference so that the caller's own slot becomes null and a second call does
// nothing.
template <class T>
void ReleaseAndClear(T*& object)
{
    if (object) object->Release();
    object = nullptr;
}

TOVImgManager* LoadPackage(const TOVString& folder, const char16_t* file)
{
    TOVImgManager* package = TOVImgManager::Create();
    if (package) package->LoadFmFile(folder + file);  // a missing file leaves it empty
    return package;
}

// Removes one entry at most: a duplicate further on stays, and an id that is absent leaves the
// list unchanged.
void RemoveFirst(TOVTArray<TOVId>& list, const TOVId& id)
{
    for (int i = 0; i < list.GetSize(); ++i)
        if (list[i] == id) {
            list.RemoveAt(i, 1);
            return;
        }
}

}  // namespace

// statusPanel is declared last in the class, so the other members are already constructed when it
// receives this object.
TRVGameData::TRVGameData() : statusPanel(*this) { settings.defaultServerUrl = DEFAULT_SERVER_URL; }

TRVGameData::~TRVGameData()
{
    CloseHub();
    ReleaseResources();
}

void TRVGameData::ReleaseResources()
{
    delete resources.popup;
    resources.popup = nullptr;
    ReleaseAndClear(resources.extraImages);
    ReleaseAndClear(resources.pageImages);
    for (TOVFont*& font : resources.fonts) ReleaseAndClear(font);
    identity.blockList.RemoveAll(0);
    identity.blockedByList.RemoveAll(0);
}

TOVFont* TRVGameData::CreateFont(TRVGameData* gameData, int colour)
{
    if (!gameData || !gameData->host.engine) return nullptr;
    TOVFont* font = static_cast<TOVFont*>(gameData->host.engine->QueryObject(OBJID_FONT));
    if (font) font->SetColor(static_cast<uint32_t>(colour));
    return font;
}

int TRVGameData::LoadResources()
{
    // The new objects are complete before the old ones go.
    TOVImgManager* newPages = LoadPackage(host.resourceDir, u"Lobby_QTL.RPK");
    TOVImgManager* newExtra = LoadPackage(host.resourceDir, u"ExtraInfo.RPK");
    TOVFont* newFonts[FONT_COUNT] = {};
    for (int i = 0; i < FONT_COUNT; ++i) {
        newFonts[i] = CreateFont(this, FONT_FILES[i].colour);
        // A font that cannot be made leaves its slot null while the others still load; the result
        // is 0 even then.
        if (!newFonts[i]) continue;
        newFonts[i]->LoadFmFile(host.resourceDir + FONT_FILES[i].file);
        newFonts[i]->SetColor(static_cast<uint32_t>(FONT_FILES[i].colour));
    }
    ReleaseAndClear(resources.pageImages);
    ReleaseAndClear(resources.extraImages);
    resources.pageImages = newPages;
    resources.extraImages = newExtra;
    for (int i = 0; i < FONT_COUNT; ++i) {
        ReleaseAndClear(resources.fonts[i]);
        resources.fonts[i] = newFonts[i];
    }

    // The paths are fixed here, so a later change of language needs another call. Language 3 turns
    // PAGE_HELP into "QTL\QTL_HK\QTL_Help.qtl".
    const char16_t* folder = LanguageFolder(settings.language);
    for (int i = 0; i < PAGE_COUNT; ++i) resources.pagePaths[i] = TOVString(folder) + PAGE_FILES[i];
    return 0;
}

void TRVGameData::RemoveBlocked(int word0, int word1)
{
    RemoveFirst(identity.blockList, TOVId(static_cast<uint32_t>(word0), static_cast<uint32_t>(word1)));
}

void TRVGameData::RemoveBlockedBy(int word0, int word1)
{
    RemoveFirst(identity.blockedByList, TOVId(static_cast<uint32_t>(word0), static_cast<uint32_t>(word1)));
}

TOVString TRVGameData::ContactIdText(uint32_t word0, uint32_t word1)
{
    // The second word comes first: words 5 and 7 give "7-5".
    return TOVString(word1, 1) + u"-" + TOVString(word0, 1);
}

int TRVGameData::IsContact(int word0, int word1)
{
    if (!host.contactList) return 0;
    const TOVString idText = ContactIdText(static_cast<uint32_t>(word0), static_cast<uint32_t>(word1));
    TOVStrings ids;
    host.contactList->GetContactIds(ids);
    for (int i = 0; i < ids.GetSize(); ++i)
        if (ids[i] == idText) return 1;
    return 0;
}

int TRVGameData::FitText(TOVString& out, const TOVString& text, int maxWidth, TOVFont* font)
{
    if (maxWidth < 0) {
        out = u" ";
        return 0;
    }
    // The font stays selected on the canvas after the call. Without a font the canvas's current
    // one measures; with neither font nor canvas the text is copied uncut.
    if (font && host.canvas) host.canvas->SetFont(font);
    TOVFont* measure = host.canvas ? host.canvas->GetFont() : font;
    // out is written once, last, so it may be text itself.
    const int n = text.GetLength();
    // Tries ever longer heads and keeps the one before the first that is too wide. If even one
    // character is too wide, out becomes empty and the result is 1.
    for (int i = 1; measure && i <= n; ++i) {
        if (measure->GetTextExtent(text.Left(i)).x > maxWidth) {
            out = text.Left(i - 1);
            return 1;
        }
    }
    out = text;
    return 0;
}

TOVString TRVGameData::FormatShortNumber(int value, int maxChars)
{
    if (maxChars < 5) return TOVString();
    // No 32-bit value has more than 10 digits: a larger limit changes nothing.
    int64_t limit = 1;
    for (int i = 0; i < maxChars && i < 11; ++i) limit *= 10;
    const bool negative = value < 0;
    int64_t m = value;  // 64 bits: the most negative value has no 32-bit absolute value
    if (negative) {
        // The minus sign takes one of the characters.
        limit /= 10;
        m = -m;
    }
    TOVString text(value, 1);
    static const char16_t* const SUFFIX[] = {u"K", u"M", u"B"};
    // Each pass drops three digits, without rounding, and lowers the limit tenfold to make room
    // for the suffix. With maxChars 5, 1234567 reaches the limit 100000 and becomes "1234K"; 1234
    // is below the next limit, 10000, so it stops.
    for (int k = 0; m >= limit && k < 3; ++k) {
        m /= 1000;
        text = TOVString::Format(negative ? u"-%d%s" : u"%d%s", static_cast<int>(m), SUFFIX[k]);
        limit /= 10;
    }
    return text;
}
