#include "trvusergrid.h"

#include <new>

#include "qevpnxengine.h"
#include "tovfont.h"
#include "tovimage.h"
#include "tovtextutil.h"
#include "tovtarray.h"
#include "trvgamedata.h"
#include "trvlobbyuser.h"

namespace {

// The margin the details text leaves of the list width (the icon and the blanks).
inline constexpr int DETAILS_TEXT_MARGIN = 18;
// Names longer than SHORT_NAME_LIMIT are shown as SHORT_NAME_KEPT characters and "...".
inline constexpr int SHORT_NAME_LIMIT = 9;
inline constexpr int SHORT_NAME_KEPT = 7;

// One row as SortUsers lifts it out: it holds a reference on each image meanwhile.
struct Row {
    TOVString text;
    void* data = nullptr;
    TOVImage* images[3] = {};
    int32_t dimmed = 0;
    ~Row()
    {
        for (TOVImage* image : images)
            if (image) image->Release();
    }
};

// The sort group of a row: own user 0, seated 1, idle 2, the rest 3.
int SortGroup(const TRVLobbyUser* user, const TOVId& ownId)
{
    if (!user) return 3;
    if (user->id == ownId) return 0;
    if (user->status == USER_STATUS_SEATED) return 1;
    if (user->status == USER_STATUS_IDLE) return 2;
    return 3;
}

// head, text and tail joined in one block.
TOVString Joined(const char16_t* head, const TOVString& text, const char16_t* tail)
{
    return TOVString::Join({head, text.GetBuffer(), tail});
}

}  // namespace

TRVUserGrid* TRVUserGrid::Create(TOVControl* parentControl, TOVCanvas* target, uint32_t id,
                                 const TOVPoint& position, const TOVPoint& extent, TOVFont* normal,
                                 TOVFont* selected, TOVFont* dimmed, QEVPNXEngine* source, int columnNum,
                                 int lineNum, int customColumnNum, int loop)
{
    return new (std::nothrow) TRVUserGrid(parentControl, target, id, position, extent, normal, selected, dimmed,
                                          source, columnNum, lineNum, customColumnNum, loop);
}

int TRVUserGrid::AddUser(uint32_t idLow, uint32_t idHigh, const TOVString& name)
{
    TRVLobbyUser* user = TRVLobbyUser::Create(idLow, idHigh, name);
    if (!user) return -1;
    user->gameData = gameData;
    return Add(ListedText(user->name), nullptr, nullptr, nullptr, user);
}

int TRVUserGrid::FindUser(uint32_t idLow, uint32_t idHigh)
{
    const TOVId wanted(idLow, idHigh);
    for (int row = 0; row < GetItemCount(); ++row) {
        auto* user = static_cast<TRVLobbyUser*>(GetItemData(row));
        if (user && user->id == wanted) return row;
    }
    return -1;
}

TRVLobbyUser* TRVUserGrid::GetUser(uint32_t idLow, uint32_t idHigh)
{
    return static_cast<TRVLobbyUser*>(GetItemData(FindUser(idLow, idHigh)));
}

int TRVUserGrid::RemoveUser(uint32_t idLow, uint32_t idHigh)
{
    const int row = FindUser(idLow, idHigh);
    if (row < 0) return 0;
    static_cast<TRVLobbyUser*>(GetItemData(row))->Release();
    Remove(row);
    return 0;
}

void TRVUserGrid::Clear()
{
    for (int row = 0; row < GetItemCount(); ++row)
        if (auto* user = static_cast<TRVLobbyUser*>(GetItemData(row))) user->Release();
    TOVGrid::Clear();
}

void TRVUserGrid::Free()
{
    Clear();
    TRVLobbyGrid::Free();
}

void TRVUserGrid::GetRowImages(int row, TOVImage* images[3])
{
    // The grid gives out the image an item shows now (dimmed, else selected, else
    // normal), so each is read with the item put in that state, and the state put back.
    const int selection = GetItemIndex();
    const int dimmed = IsDimed(row);
    SetItemIndex(-1);
    DimItem(row, 0);
    images[0] = GetItemImage(row);
    SetItemIndex(row);
    images[1] = GetItemImage(row);
    DimItem(row, 1);
    images[2] = GetItemImage(row);
    DimItem(row, dimmed);
    SetItemIndex(selection);
}

void TRVUserGrid::SortUsers(TRVGameData* data)
{
    const int n = GetItemCount();
    const TOVId ownId = data ? data->identity.ownId : TOVId();
    // Rows already in group order stay as they are, without being lifted out.
    int last = 0;
    bool ordered = true;
    for (int row = 0; row < n && ordered; ++row) {
        const int group = SortGroup(static_cast<TRVLobbyUser*>(GetItemData(row)), ownId);
        ordered = group >= last;
        last = group;
    }
    if (ordered) return;
    TOVTArray<Row> rows;
    if (rows.Add(n) < 0) return;
    // The rows in their new order: group by group, each group in the order it had.
    int placed = 0;
    bool moved = false;
    for (int group = 0; group < 4; ++group) {
        for (int row = 0; row < n; ++row) {
            if (SortGroup(static_cast<TRVLobbyUser*>(GetItemData(row)), ownId) != group) continue;
            Row& r = rows[placed];
            GetItemText(row, r.text);
            r.data = GetItemData(row);
            r.dimmed = IsDimed(row);
            GetRowImages(row, r.images);
            for (TOVImage* image : r.images)
                if (image) image->AddRef();
            moved = moved || row != placed;
            ++placed;
        }
    }
    if (!moved) return;
    for (int row = 0; row < n; ++row) {
        const Row& r = rows[row];
        SetItemText(row, r.text);
        SetItemData(row, r.data);
        SetItemImage(row, r.images[0], r.images[1], r.images[2]);
        DimItem(row, r.dimmed);
    }
}

TOVString TRVUserGrid::ListedText(const TOVString& name) { return Joined(u"    ", name, u""); }

TOVString TRVUserGrid::DetailsText(const TOVString& name, int listWidth) const
{
    TOVFont* font = gameData ? gameData->resources.fonts[1] : nullptr;
    const int limit = listWidth - DETAILS_TEXT_MARGIN;
    if (!font || font->GetTextExtent(name).x <= limit) return Joined(u"     ", name, u"");
    // The shortest head that reaches the limit, less two characters for the dots.
    const int length = name.GetLength();
    int k = 1;
    while (k <= length && font->GetTextExtent(name.Left(k)).x < limit) ++k;
    if (k < 2) k = 2;  // a first character that alone reaches the limit leaves only the dots
    return Joined(u"     ", name.Left(k - 2), u"...");
}

TOVString TRVUserGrid::ShortName(const TOVString& name)
{
    return name.GetLength() > SHORT_NAME_LIMIT ? name.Left(SHORT_NAME_KEPT) + u"..." : name;
}

TOVImage* TRVUserGrid::Icon(const TRVLobbyUser& user) const
{
    QEVPNXEngine* source = GetImageSource();
    if (ListMode() != 0) {
        if (user.status == USER_STATUS_SEATED) return source->GetImage(USER_IMAGE_SEATED);
        if (user.status == USER_STATUS_PLAYING) return source->GetImage(USER_IMAGE_PLAYING);
        return nullptr;
    }
    if (user.blocked) return source->FindImage(USER_ICON_BLOCKED);
    if (user.status < 0 || user.status > 2 || (user.iconVariant != 0 && user.iconVariant != 1)) return nullptr;
    const int contact = gameData ? gameData->IsContact(static_cast<int>(user.id.word0),
                                                       static_cast<int>(user.id.word1))
                                 : 0;
    return source->FindImage(USER_ICONS[user.status][user.iconVariant][contact ? 1 : 0]);
}

void TRVUserGrid::Paint()
{
    TOVGrid::Paint();
    if (!visible || !canvas) return;
    // The full-size picture of list modes 1 to 3, by mode.
    static constexpr int MODE_PICTURES[4] = {-1, TRVLobbyUser::PICTURE_FLAG, TRVLobbyUser::PICTURE_DEVICE,
                                             TRVLobbyUser::PICTURE_LEVEL};
    const int mode = ListMode();
    const TOVPoint origin = ClientToCanvas(TOVPoint(0, 0));
    for (int row = GetTopIndex(); row < GetTopIndex() + GetLineNum(); ++row) {
        const auto* user = static_cast<const TRVLobbyUser*>(GetItemData(row));
        if (!user) continue;
        const TOVPoint cell = GetViewPos(row);
        const int x = origin.x + cell.x, y = origin.y + cell.y;
        TOVImage* icon = GetImageSource() ? Icon(*user) : nullptr;
        if (TOVImage* picture = mode >= 1 && mode <= 3 ? user->GetPicture(MODE_PICTURES[mode]) : nullptr)
            picture->Draw(canvas, x, y, 0, nullptr);
        if (icon) icon->Draw(canvas, x, y, 0, nullptr);
    }
}
