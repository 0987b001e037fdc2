/*
 * Fills the lobby's layout record from an ini file, section by section. Each section loader builds
 * a local table that pairs a key with its default and the address of the field it fills, and
 * ReadKeys walks that table, so a field is written whether or not its key exists. The constructor
 * runs the six loaders with a null ini to put the defaults in place; Load runs the same six over
 * one parsed file and so replaces every earlier number.
 */
#include "trvlobbylayout.h"

#include <new>

#include "tovinifile.h"
#include "tovtextutil.h"

namespace {

// One row of a loader's table. The field pointer aims straight into the layout record, so a new
// setting needs a row in its section's table and a field in the record.
struct Key {
    const char16_t* name;  // begins with the backslash that joins it to the section
    int32_t fallback;
    int32_t* field;
};

// Looks up each key under section: its decimal value when found, else its default.
template <int N>
void ReadKeys(const TOVIniFile* ini, const char16_t* section, const Key (&keys)[N])
{
    // GetKey answers 0 when it finds the key; section "QTL" and name "\ix" are asked for as
    // "QTL\ix". A key that is found takes whatever Atoi makes of its text; the default steps in
    // only when GetKey fails or ini is null.
    for (const Key& k : keys) {
        TOVString value;
        if (ini && ini->GetKey(TOVString(section) + k.name, value) == 0)
            *k.field = TOVTextUtil::Atoi(value.GetBuffer());
        else
            *k.field = k.fallback;
    }
}

void ReadArrows(const TOVIniFile* ini, const char16_t* section, TRVLobbyLayout::Arrows& a)
{
    const Key keys[] = {
        {u"\\iarrowup_x", 48, &a.upX},
        {u"\\iarrowup_y", 48, &a.upY},
        {u"\\iarrowdown_x", 48, &a.downX},
        {u"\\iarrowdown_y", 48, &a.downY},
        {u"\\iarrowup_bg_x", 48, &a.upBgX},
        {u"\\iarrowup_bg_y", 48, &a.upBgY},
        {u"\\iarrowdown_bg_x", 48, &a.downBgX},
        {u"\\iarrowdown_bg_y", 48, &a.downBgY},
    };
    ReadKeys(ini, section, keys);
}

// Both menus share these keys; irect_x and irect_y hold the width and height, not a corner.
void ReadMenu(const TOVIniFile* ini, const char16_t* section, TRVLobbyLayout::Menu& m)
{
    const Key keys[] = {
        {u"\\ix", 0, &m.x},
        {u"\\iy", 0, &m.y},
        {u"\\irect_x", 0, &m.width},
        {u"\\irect_y", 0, &m.height},
        {u"\\ilineheight", 0, &m.lineHeight},
    };
    ReadKeys(ini, section, keys);
}

}  // namespace

TRVLobbyLayout::TRVLobbyLayout(TRVGameData* data) : gameData(data)
{
    // The number fields have no initialisers, so these null passes are what gives a record its
    // values before Load is called.
    LoadTableList(nullptr);
    LoadUserList(nullptr);
    LoadInfoArea(nullptr);
    LoadCommandMenu(nullptr);
    LoadSubMenu(nullptr);
    LoadQtlArea(nullptr);
}

TRVLobbyLayout* TRVLobbyLayout::Create(TRVGameData* gameData) { return new (std::nothrow) TRVLobbyLayout(gameData); }

void TRVLobbyLayout::Load(const TOVString& path)
{
    // One parse serves all six sections; a file that fails to load leaves the ini empty.
    TOVIniFile* ini = TOVIniFile::Create();
    if (ini) ini->LoadFmFile(path);
    LoadTableList(ini);
    LoadUserList(ini);
    LoadInfoArea(ini);
    LoadCommandMenu(ini);
    LoadSubMenu(ini);
    LoadQtlArea(ini);
    if (ini) ini->Release();
}

// The one section whose position and sizes have nonzero defaults. With 40 tables and 2 per scroll
// step, the main form's table bar gets 40 / 2 = 20 steps.
void TRVLobbyLayout::LoadTableList(const TOVIniFile* ini)
{
    TableList& t = tableList;
    const Key keys[] = {
        {u"\\ix", 5, &t.x},
        {u"\\iy", 29, &t.y},
        {u"\\irect_x", 93, &t.width},
        {u"\\irect_y", 120, &t.height},
        {u"\\ilineheight", 13, &t.lineHeight},
        {u"\\irow", 2, &t.row},
        {u"\\icolumn", 2, &t.column},
        {u"\\imax_table", 40, &t.tableCount},
    };
    ReadKeys(ini, u"Table_List", keys);
    ReadArrows(ini, u"Table_List", t.arrows);
    const Key offsets[] = {
        {u"\\ioffset1_x", 48, &t.seatOffset1X},
        {u"\\ioffset1_y", 48, &t.seatOffset1Y},
        {u"\\ioffset2_x", 48, &t.seatOffset2X},
        {u"\\ioffset2_y", 48, &t.seatOffset2Y},
        {u"\\ioffsethalo_x", 48, &t.haloX},
        {u"\\ioffsethalo_y", 48, &t.haloY},
    };
    ReadKeys(ini, u"Table_List", offsets);
}

// Without a file the list has no extent, since its own keys fall back to 0; just the arrow offsets
// fall back to 48.
void TRVLobbyLayout::LoadUserList(const TOVIniFile* ini)
{
    UserList& u = userList;
    const Key keys[] = {
        {u"\\ix", 0, &u.x},
        {u"\\iy", 0, &u.y},
        {u"\\irect_x", 0, &u.width},
        {u"\\irect_y", 0, &u.height},
        {u"\\ilineheight", 0, &u.lineHeight},
        {u"\\icolumn", 0, &u.column},
    };
    ReadKeys(ini, u"User_List", keys);
    ReadArrows(ini, u"User_List", u.arrows);
}

void TRVLobbyLayout::LoadInfoArea(const TOVIniFile* ini)
{
    InfoArea& a = infoArea;
    const Key keys[] = {
        {u"\\ix", 0, &a.x},
        {u"\\iy", 0, &a.y},
        {u"\\irect_x", 0, &a.width},
        {u"\\irect_y", 0, &a.height},
        {u"\\ilineheight", 0, &a.lineHeight},
        {u"\\inum", 0, &a.keptLines},
        {u"\\ibtn_w", 0, &a.buttonWidth},
        {u"\\ibtn_h", 0, &a.buttonHeight},
        {u"\\ibtn1_x", 0, &a.button1X},
        {u"\\ibtn1_y", 0, &a.button1Y},
        {u"\\ibtn2_x", 0, &a.button2X},
        {u"\\ibtn2_y", 0, &a.button2Y},
        {u"\\ishow", 0, &a.shownLines},
    };
    ReadKeys(ini, u"Info_Area", keys);
}

void TRVLobbyLayout::LoadCommandMenu(const TOVIniFile* ini) { ReadMenu(ini, u"Command_Menu", commandMenu); }

void TRVLobbyLayout::LoadSubMenu(const TOVIniFile* ini) { ReadMenu(ini, u"Sub_Menu", subMenu); }

void TRVLobbyLayout::LoadQtlArea(const TOVIniFile* ini)
{
    Area& q = qtlArea;
    const Key keys[] = {
        {u"\\ix", 0, &q.x},
        {u"\\iy", 0, &q.y},
        {u"\\irect_x", 0, &q.width},
        {u"\\irect_y", 0, &q.height},
    };
    ReadKeys(ini, u"QTL", keys);
}
