#pragma once
// The play screen at a running table with four seated users (the own user at seat 0),
// with builders of the hand's packets and readers of the sounds played.
#include <string>
#include <vector>

#include "playfixture.h"
#include "trvcard.h"
#include "trvpktids.h"
#include "trvplayer.h"

namespace handfixture {

using namespace playfixture;

// Seat i's user low word: the own user at seat 0, 0x101.. for the others.
inline uint32_t SeatLow(int seat) { return seat == 0 ? OWN.word0 : 0x100 + static_cast<uint32_t>(seat); }
inline uint32_t SeatHigh(int seat) { return seat == 0 ? OWN.word1 : 0; }

struct DealHand {
    int seat;
    std::vector<int> cards;  // up to five codes, 0 for an undealt place
    int keep = 1;
};

class HandTest : public PlayTest {
protected:
    // Running, the table seated, sound on and the plays and sends cleared.
    void Seat()
    {
        data.settings.soundOn = 1;
        Run();
        Deliver(PKT_TABLE_USERS, TableUsers(0));
        Tick();
        Tick();
        engine->GetHostAudio()->ClearPlays();
        sent.clear();
    }
    // PKT_DEAL: the hands, their keep flags, then (with any hand) the folded counts.
    static Bytes Deal(int phase, int actorSeat, const std::vector<DealHand>& hands,
                      const std::vector<std::pair<int, int>>& folded = {})
    {
        Wire w;
        w.I(phase);
        if (actorSeat >= 0)
            w.Id(SeatLow(actorSeat), SeatHigh(actorSeat));
        else
            w.Id(0, 0);
        w.I(static_cast<int64_t>(hands.size()));
        for (const DealHand& h : hands) {
            w.Id(SeatLow(h.seat), SeatHigh(h.seat));
            for (int j = 0; j < 5; ++j) w.I(j < static_cast<int>(h.cards.size()) ? h.cards[j] : 0);
        }
        for (const DealHand& h : hands) w.Id(SeatLow(h.seat), SeatHigh(h.seat)).I(h.keep);
        if (!hands.empty()) {
            w.I(static_cast<int64_t>(folded.size()));
            for (const auto& f : folded) w.Id(SeatLow(f.first), SeatHigh(f.first)).I(f.second);
        }
        return w;
    }
    // Gives seat s the codes (cards after the seat's current ones).
    void Give(int s, const std::vector<int>& codes)
    {
        for (int code : codes) play->GetSeat(s)->AddCard(code);
    }
    int Face(int s, int card) const { return play->GetSeat(s)->GetCard(card)->GetFace(); }
    int Code(int s, int card) const { return play->GetSeat(s)->GetCard(card)->GetCode(); }
    int Raised(int s, int card) const { return play->GetSeat(s)->GetCard(card)->IsRaised(); }
    std::vector<int> Faces(int s) const
    {
        std::vector<int> faces;
        for (int i = 0; i < 5; ++i) faces.push_back(Face(s, i));
        return faces;
    }
    std::vector<int> Sounds() const
    {
        std::vector<int> numbers;
        for (const auto& p : engine->GetHostAudio()->GetPlays()) numbers.push_back(p.number);
        return numbers;
    }
    int SentCount(uint32_t id) const
    {
        int n = 0;
        for (const Sent& s : sent) n += s.id == id;
        return n;
    }
    // One tick, then ticks until the table has no deal running (at most limit ticks).
    void TickWhileDealing(int limit = 200)
    {
        Tick();
        for (int ticks = 1; play->dealing && ticks < limit; ++ticks) Tick();
    }
};

}  // namespace handfixture
