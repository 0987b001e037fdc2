#pragma once
#include <memory>

#include "trvserverconfig.h"
#include "trvtimedtablegame.h"

// Games that end on their own timer, for tests of the room rather than of the
// game played at a table.
inline TRVTableGameFactory TimedGames(const TRVServerConfig& c)
{
    int minMs = c.gameMinMs, maxMs = c.gameMaxMs;
    return [minMs, maxMs](TRVTableGameHost& host) -> std::unique_ptr<TRVTableGame> {
        return std::make_unique<TRVTimedTableGame>(host, minMs, maxMs);
    };
}
