// The play screen's table drawing: one frame of the table in its fixed order (seats,
// pot, table number, chips, the dealt card, voice, the card choice, the menu, the
// result, the status panel), the turn timer and the deal's card in flight.
#include <algorithm>

#include "qevpnxengine.h"
#include "tovcanvas.h"
#include "tovfont.h"
#include "tovgrid.h"
#include "tovimage.h"
#include "tovosutil.h"
#include "tovvoiceservice.h"
#include "trvcard.h"
#include "trvchipflight.h"
#include "trvchiplist.h"
#include "trvgamedata.h"
#include "trvpktids.h"
#include "trvplayer.h"
#include "trvplayui.h"

// Paints from state that other methods set: phase, showdownActive, dealing, handOverFlag and the
// seats decide what appears, and whatever is drawn later covers what came before. DrawTable fixes
// that order and goes through the seats, where DrawSeat puts either a mark or cards and then at
// most one label. Images are looked up by key at each draw; a missing one is skipped and counts as
// zero wide in the centring sums. Drawing changes almost no game state, the exception being the
// talk switch, which DrawTalkPanel normalises.
const TOVPoint TRVPlayUI::SEAT_ORIGINS[TRVPlayUI::SEAT_COUNT] = {{82, 203}, {4, 84}, {82, 25}, {162, 84}};

namespace {

inline constexpr int FONT_LIGHT = 0;
inline constexpr int FONT_PREFIX = 2;
inline constexpr uint32_t NAME_COLOUR = 0xFFFF;
// HitCards keeps its own copies of the own seat's origin (82, 203), this span of 72 and the card
// step of 14, so a change here has to be made there too or pen hits drift off the drawn cards.
inline constexpr int SEAT_WIDTH = 72;

// A seat: the waiting mark, the overlapping cards, the name under them.
inline constexpr uint32_t WAITING_MARK = 0xEFF7AA36;
inline constexpr int WAITING_MARK_DY = 5;
inline constexpr int CARD_STEP = 14;
inline constexpr int NAME_CHARS = 7;
inline constexpr int NAME_DX = 3;
inline constexpr int NAME_DY = 28;
inline constexpr int TIMER_DY = 2;

// The table number and the pot box.
inline constexpr int TEXT_TABLE = 62;
inline constexpr int TABLE_NUMBER_X = 10;
inline constexpr int TABLE_NUMBER_Y = 10;
inline constexpr int POT_BOX_SPAN = 220;
inline constexpr int POT_BOX_Y = 127;
inline constexpr int POT_BOX_PAD = 21;
inline constexpr int POT_BOX_H = 24;
inline constexpr int POT_TEXT_Y = 132;

// The turn timer: its images and its bar of 20 segments a side over the turn time.
inline constexpr uint32_t TIMER_BACK = 0x13B0D6EF;
inline constexpr uint32_t TIMER_BACK_LEFT = 0x44E2632D;
inline constexpr uint32_t TIMER_BACK_RIGHT = 0xF2023AE8;
inline constexpr uint32_t TIMER_TIME = 0xB2DDC618;
inline constexpr uint32_t TIMER_TIME_LEFT = 0xD20F5583;
inline constexpr uint32_t TIMER_TIME_RIGHT = 0x31AECC7B;
inline constexpr int TIMER_CX = 37;
inline constexpr int TIMER_DY_BAR = 28;
inline constexpr int TIMER_SEGMENTS = 20;
inline constexpr int64_t TURN_MS = 19500;

// The push-to-talk panel and the speaking marks.
inline constexpr uint32_t SPEAKING_MARK = 0x14041F9E;
inline constexpr uint32_t TALK_PANEL = 0x3BACA786;
inline constexpr int VOICE_IDLE = 1;
inline constexpr int VOICE_CONNECTING = 2;
inline constexpr int VOICE_TALKING = 4;
inline constexpr int TEXT_TALK_CAPTION = 26;
inline constexpr int TEXT_TALK_NOTICE = 27;
inline constexpr int TALK_NOTICE_Y = 287;
inline constexpr int TALK_PANEL_Y = 116;
inline constexpr int TALK_CAPTION_DX = 15;
inline constexpr int TALK_CAPTION_Y = 104;
inline constexpr int TALK_LEVEL_DX = 5;
inline constexpr int TALK_LEVEL_Y = 119;
inline constexpr int TALK_LEVEL_CHANNEL = 0x81;
inline constexpr int TALK_LEVEL_SCALE = 1024;
inline constexpr uint32_t FIRST_LEVEL_COLOUR = 0xFFA508;
inline constexpr uint32_t SECOND_LEVEL_COLOUR = 0xFCE30F;

// The card-choice prompt: its box, its text and the arrow that bobs every 150 ms.
inline constexpr uint32_t CHOICE_REFERENCE = 0xA817D7EB;
inline constexpr uint32_t CHOICE_ARROW = 0x487961E7;
inline constexpr int TEXT_CHOICE = 63;
inline constexpr int CHOICE_Y = 125;
inline constexpr int CHOICE_W = 100;
inline constexpr int CHOICE_H = 40;
inline constexpr int CHOICE_TEXT_Y = 137;
inline constexpr int ARROW_BOB = 4;
inline constexpr int ARROW_PERIOD_MS = 300;

int Centred(int width) { return (TRVPlayUI::CANVAS_WIDTH - width) >> 1; }

// A zero word0 marks an empty seat; the card and label drawing both rely on it.
int IsTaken(const TRVPlayer& seat) { return seat.userId.word0 != 0; }
int InHand(const TRVPlayer& seat) { return seat.outOfHand == 0 && seat.foldedCards == 0; }
// A card that is not there gives -1, so callers can compare faces without checking for null first.
int FaceOf(const TRVPlayer& seat, int card)
{
    const TRVCard* c = seat.GetCard(card);
    return c ? c->GetFace() : -1;
}

}  // namespace

TOVImage* TRVPlayUI::FindImage(uint32_t key) const
{
    QEVPNXEngine* ui = GetUIEngine();
    return ui ? ui->FindImage(key) : nullptr;
}

void TRVPlayUI::DrawImage(uint32_t key, int x, int y)
{
    if (TOVImage* image = FindImage(key)) image->Draw(canvas, x, y, 0, nullptr);
}

int TRVPlayUI::DeckX() const
{
    const TOVImage* back = cardImages.back[0];
    return Centred(back ? back->width : 0);
}

void TRVPlayUI::DrawTable()
{
    if (!canvas) return;
    DrawBottomBar();
    // In these two phases the pile may lie above the seats, but only once showdownActive is 0.
    // While hands are still being revealed it stays beneath them. The two draw conditions are
    // exact opposites, so a pile with chips is drawn once per frame.
    const bool potMoving = phase == PHASE_SHOWDOWN || phase == PHASE_HAND_OVER;
    const bool pile = potPile && potPile->GetHead();
    if (pile && (!potMoving || showdownActive)) chipImages.DrawPile(canvas, *potPile);
    for (int i = 0; i < SEAT_COUNT; ++i) DrawSeat(i);
    // The pile on its way to the winner goes over the seats.
    if (pile && potMoving && !showdownActive) chipImages.DrawPile(canvas, *potPile);
    DrawTableNumber();
    if (chipFlightActive && chipFlight) chipImages.DrawSet(canvas, chipFlight->GetFlightSet());
    // The pot box stays away during the reveals and the deal.
    if (!showdownActive && !dealing) DrawPotBox();
    DrawDealingCard();
    DrawTalkPanel();
    DrawSpeakingMarks();
    DrawChoicePrompt();
    if (actionMenu) actionMenu->Draw();
    // OpenPrompt sets this flag and the show-results command clears it, so the box stays up
    // between the two.
    if (handOverFlag) DrawResultBox();
    // The seats' chat bubbles go here, over everything but the status panel.
    gameData->DrawStatusPanel();
}

void TRVPlayUI::DrawSeat(int i)
{
    const TRVPlayer* seat = GetSeat(i);
    if (!seat) return;
    const int x = SEAT_ORIGINS[i].x, y = SEAT_ORIGINS[i].y;
    // A waiting seat shows its mark in place of cards, even if cards are still held for it.
    if (seat->displayState == SEAT_STATE_WAITING) {
        const TOVImage* mark = FindImage(WAITING_MARK);
        DrawImage(WAITING_MARK, x + ((SEAT_WIDTH - (mark ? mark->width : 0)) >> 1), y + WAITING_MARK_DY);
    } else {
        DrawSeatCards(*seat, x, y);
    }
    if (IsTaken(*seat)) DrawSeatLabel(*seat, i, x, y);
}

void TRVPlayUI::DrawSeatCards(const TRVPlayer& seat, int x, int y)
{
    const int dealt = seat.dealtCount;
    // Centres the overlapping row in the seat: each card but the last takes 14 pixels and the last
    // its full width. With the 16-pixel width that the hit test uses, two cards start at x + 21,
    // since (72 - 14 - 16) / 2 = 21, and five start at x, since 72 - 56 - 16 = 0.
    int cx = x + ((SEAT_WIDTH - CARD_STEP * (dealt - 1) - TRVCard::WIDTH) >> 1);
    for (int k = 0; k < dealt && IsTaken(seat); ++k) {
        TRVCard* card = seat.GetCard(k);
        // A skipped card does not advance cx, so the next card takes its place, while the row's
        // start still follows the dealt count.
        if (!card || card->GetCode() == 0) continue;
        cardImages.DrawCard(canvas, card, cx, y);
        cx += CARD_STEP;
    }
}

// Tells whether a seat still has a card choice to make, judged by the newest card: index 1 when
// two are dealt, index 4 at the fifth. Face down counts for any seat, but hidden counts only for
// seat 0, the own one. Folded and waiting seats never choose.
int TRVPlayUI::IsChoosingCard(const TRVPlayer& seat, int i) const
{
    if (seat.foldedCards != 0 || seat.displayState == SEAT_STATE_WAITING) return 0;
    if (phase == PHASE_DEAL_TWO) return FaceOf(seat, 1) == FACE_DOWN || (i == 0 && FaceOf(seat, 1) == FACE_HIDDEN);
    if (phase == PHASE_DEAL_FIFTH) return (i == 0 && FaceOf(seat, 4) == FACE_HIDDEN) || FaceOf(seat, 4) == FACE_DOWN;
    return 0;
}

void TRVPlayUI::DrawSeatLabel(const TRVPlayer& seat, int i, int x, int y)
{
    // In these phases the acting player's branch is passed over, so that seat can show its last
    // action, its hand type or its name instead of a timer.
    const bool ended = phase == PHASE_SHOWDOWN || phase == PHASE_SHOWDOWN_END || phase == PHASE_HAND_OVER;
    // The first matching branch wins, and the order is the priority: turn timer, last action,
    // revealed hand, choice timer, name. A seat that matches a timer branch while turnTimerStart
    // is 0 shows nothing at all, not even its name.
    if (seat.userId == actingPlayer && !ended) {
        if (turnTimerStart != 0) DrawTurnTimer(x, y + TIMER_DY, i);
    } else if (seat.userId == lastActor && lastActionShown) {
        DrawActionLabel(x, y);
    } else if (seat.userId == revealedPlayer && InHand(seat) && showdownActive) {
        DrawHandType(x, y, i);
    } else if (IsChoosingCard(seat, i)) {
        if (turnTimerStart != 0) DrawTurnTimer(x, y + TIMER_DY, 0);
    } else if (TOVFont* light = gameData->resources.fonts[FONT_LIGHT]) {
        const TOVString name = seat.name.Left(NAME_CHARS);
        light->SetColor(NAME_COLOUR);
        DrawShadowed(name, x + NAME_DX + ((SEAT_WIDTH - TextWidth(name)) >> 1), y + NAME_DY);
    }
}

void TRVPlayUI::DrawTableNumber()
{
    QEVPNXEngine* ui = GetUIEngine();
    TOVFont* light = gameData->resources.fonts[FONT_LIGHT];
    if (!ui || !light) return;
    // Table ids count from 0 and the screen from 1, so id 0 reads as 1.
    light->TextOut(canvas, TABLE_NUMBER_X, TABLE_NUMBER_Y,
                   ui->GetString(TEXT_TABLE) + TOVString(gameData->handOff.ownTableId + 1, 1));
}

void TRVPlayUI::DrawPotBox()
{
    const TOVString prefix(u"$:");
    const TOVString text = prefix + TOVString(pot, 1);
    const int w = TextWidth(text);
    // The left edge moves by half the text width while the box grows by all of it, so its middle
    // stays put. A 40-pixel text gives a box from 90, 61 wide; a 60-pixel text gives one from 80,
    // 81 wide. Both are centred on 120.5.
    DrawFrameBox((POT_BOX_SPAN - w) >> 1, POT_BOX_Y, w + POT_BOX_PAD, POT_BOX_H);
    DrawShadowed(text, Centred(w), POT_TEXT_Y);
    // The prefix again over the light text, in its own colour.
    if (TOVFont* font = gameData->resources.fonts[FONT_PREFIX]) font->TextOut(canvas, Centred(w), POT_TEXT_Y, prefix);
}

void TRVPlayUI::DrawTurnTimer(int x, int y, int seat)
{
    (void)seat;
    const int cx = x + TIMER_CX, ry = y + TIMER_DY_BAR;
    // Draws a bar that grows from cx to both sides, n steps each way, with an end cap beyond the
    // last step. The left half subtracts the segment's width because images are placed by their
    // left edge. With n at 0 the two caps meet at cx.
    const auto bar = [&](uint32_t segmentKey, uint32_t leftKey, uint32_t rightKey, int n) {
        const TOVImage* segment = FindImage(segmentKey);
        const int sw = segment ? segment->width : 0;
        for (int i = 0; i < n; ++i) {
            DrawImage(segmentKey, cx + i, ry);
            DrawImage(segmentKey, cx - i - sw, ry);
        }
        const TOVImage* left = FindImage(leftKey);
        DrawImage(leftKey, cx - n - (left ? left->width : 0), ry);
        DrawImage(rightKey, cx + n, ry);
    };
    // The full-length background goes first; the time bar then covers only its middle part as time
    // runs out.
    bar(TIMER_BACK, TIMER_BACK_LEFT, TIMER_BACK_RIGHT, TIMER_SEGMENTS);
    // A turn start after now (a clock set back) shows the full bar, never more.
    const int64_t left = TURN_MS - (static_cast<int64_t>(TOVOSUtil::GetTimer()) - turnTimerStart);
    // Each step stands for 975 ms. After 4875 ms, 14625 ms are left, and 14625 * 20 / 19500 gives
    // 15 steps. The division rounds down, so the last 975 ms show only the caps, and the clamp
    // keeps an overrun turn at 0.
    const int n = static_cast<int>(std::clamp<int64_t>(left * TIMER_SEGMENTS / TURN_MS, 0, TIMER_SEGMENTS));
    bar(TIMER_TIME, TIMER_TIME_LEFT, TIMER_TIME_RIGHT, n);
}

void TRVPlayUI::DrawDealingCard()
{
    TOVImage* back = cardImages.back[0];
    if (!dealing || dealFrame <= 0 || !back) return;
    // The resting deck is drawn before the flying card, so the card passes over it.
    back->Draw(canvas, DeckX(), DECK_Y, 0, nullptr);
    back->Draw(canvas, flyingCard.x, flyingCard.y, 0, nullptr);
}

void TRVPlayUI::DrawTalkPanel()
{
    if (!voice) return;
    const int talkState = voice->GetState();
    // Brings any nonzero switch value to 1 whenever the service is idle. It stands before the
    // engine and font check, so it happens even when nothing can be drawn.
    if (talkState == VOICE_IDLE) gameData->settings.pocOn = gameData->settings.pocOn != 0 ? 1 : 0;
    QEVPNXEngine* ui = GetUIEngine();
    TOVFont* light = gameData->resources.fonts[FONT_LIGHT];
    if (!ui || !light) return;
    switch (talkState) {
    case VOICE_CONNECTING: {
        const TOVString notice = ui->GetString(TEXT_TALK_NOTICE);
        light->TextOut(canvas, Centred(TextWidth(notice)), TALK_NOTICE_Y, notice);
        break;
    }
    case VOICE_TALKING: {
        const TOVImage* panel = FindImage(TALK_PANEL);
        const int px = Centred(panel ? panel->width : 0);
        DrawImage(TALK_PANEL, px, TALK_PANEL_Y);
        light->TextOut(canvas, px + TALK_CAPTION_DX, TALK_CAPTION_Y, ui->GetString(TEXT_TALK_CAPTION));
        const int x = px + TALK_LEVEL_DX;
        // SetColor runs as an argument, before the level is read, so the line below already has
        // its colour. Moving it after DrawHLine would swap the colours of the two bars.
        int level = voice->GetFirstLevel(TALK_LEVEL_CHANNEL, canvas->SetColor(FIRST_LEVEL_COLOUR));
        canvas->DrawHLine(x, TALK_LEVEL_Y, x + level / TALK_LEVEL_SCALE);
        level = voice->GetSecondLevel(TALK_LEVEL_CHANNEL, canvas->SetColor(SECOND_LEVEL_COLOUR));
        // Both levels share one row, so the second bar covers the first as far as it reaches. 1024
        // level units make one pixel: a level of 20480 reaches 20 pixels to the right.
        canvas->DrawHLine(x, TALK_LEVEL_Y, x + level / TALK_LEVEL_SCALE);
        break;
    }
    default:
        break;
    }
}

void TRVPlayUI::DrawSpeakingMarks()
{
    if (speakingCount <= 0) return;
    // The own seat shows no mark.
    for (int i = 1; i < SEAT_COUNT; ++i)
        if (const TRVPlayer* seat = GetSeat(i); seat && seat->speaking == 1)
            DrawImage(SPEAKING_MARK, SEAT_ORIGINS[i].x, SEAT_ORIGINS[i].y);
}

void TRVPlayUI::DrawChoicePrompt()
{
    const TRVPlayer* own = GetSeat(0);
    QEVPNXEngine* ui = GetUIEngine();
    if (!own || !ui || !InHand(*own) || !cardChoiceActive) return;
    // The same two phases in which HitCards accepts a pen hit, so the prompt and the input go
    // together.
    if (phase != PHASE_DEAL_TWO && phase != PHASE_DEAL_FIFTH) return;
    const TOVImage* reference = FindImage(CHOICE_REFERENCE);
    const int refW = reference ? reference->width : 0, refH = reference ? reference->height : 0;
    // The box has a fixed size, but its left edge is centred by the reference image's width, and
    // that image's height places the arrow below. The image itself is never drawn here.
    DrawFrameBox(Centred(refW), CHOICE_Y, CHOICE_W, CHOICE_H);
    const TOVString text = ui->GetString(TEXT_CHOICE);
    DrawShadowed(text, Centred(TextWidth(text)), CHOICE_TEXT_Y);
    const TOVImage* arrow = FindImage(CHOICE_ARROW);
    // The arrow sits high for the first 150 ms of each 300 and 4 pixels lower for the rest: a
    // timer of 1000 leaves 100, so high, and 1160 leaves 260, so low.
    const bool down = TOVOSUtil::GetTimer() % ARROW_PERIOD_MS >= ARROW_PERIOD_MS / 2;
    DrawImage(CHOICE_ARROW, Centred(arrow ? arrow->width : 0), CHOICE_Y + refH + (down ? ARROW_BOB : 0));
}
