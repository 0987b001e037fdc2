#pragma once
#include <cstdint>
#include <vector>

#include "tovid.h"
#include "trvtablegame.h"
#include "trvtablegamehost.h"

// What the room told a RecordingGame, and how the game answers.
struct Recorder {
    std::vector<TOVId> players;
    std::vector<uint32_t> packets;
    std::vector<TOVId> left;
    std::vector<TOVId> joined;
    std::vector<TOVId> takenOver;
    int over = 0;
    int refuse = 0;
    int inHand = 0;  // every player holds a hand while this is set
    std::vector<TOVId> played;  // counted as having played a game when the game is over
};

// A table game that records what the room tells it.
class RecordingGame : public TRVTableGame {
public:
    RecordingGame(TRVTableGameHost& gameHost, Recorder& recorder) : host(gameHost), r(recorder) {}
    void Begin(int, const std::vector<TOVId>& list, int64_t) override
    {
        r.players = list;
        uint8_t hello[4] = {1, 2, 3, 4};
        host.SendPacket(list[0], 0x10001, hello, 4);
    }
    int OnPacket(const TOVId&, uint32_t id, const uint8_t*, int, int64_t) override
    {
        r.packets.push_back(id);
        return r.refuse ? -1 : 0;
    }
    void OnPlayerLeft(const TOVId& p, int64_t) override { r.left.push_back(p); }
    void OnJoined(const TOVId& p, int64_t) override { r.joined.push_back(p); }
    int TakeOver(const TOVId& p, int64_t) override
    {
        if (r.inHand) r.takenOver.push_back(p);
        return r.inHand;
    }
    int InHand(const TOVId&) const override { return r.inHand; }
    int Update(int64_t) override
    {
        if (r.over)
            for (const TOVId& p : r.played) host.CountGamePlayed(p);
        return r.over;
    }

private:
    TRVTableGameHost& host;
    Recorder& r;
};
