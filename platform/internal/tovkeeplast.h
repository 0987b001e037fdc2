#pragma once
#include <cstddef>
#include <deque>
#include <utility>

// How many entries each of the host's records keeps (what was asked of it, for tests
// and scripted runs): the newest ones, so that a long run does not fill the heap.
inline constexpr size_t TOV_KEPT_RECORDS = 256;

// Appends an item to a record and lets the oldest ones go while more than `keep` are
// held (0: all are kept).
template <class T>
void TOVKeepLast(std::deque<T>& record, T item, size_t keep)
{
    record.push_back(std::move(item));
    while (keep > 0 && record.size() > keep) record.pop_front();
}
