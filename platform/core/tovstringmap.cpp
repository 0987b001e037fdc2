/*
 * Maps strings to strings with a table of chained buckets that changes size only through
 * SetHashSize. Lookup, SetAt and RemoveKey all reduce Hash by bucketCount, so the table and that
 * count must change together. Each entry belongs to one chain and is deleted by RemoveKey or
 * RemoveAll; GetKeys follows the buckets, not the order of insertion.
 */
#include "tovstringmap.h"

#include <new>

TOVStringMap::TOVStringMap(int hashSize) { SetHashSize(hashSize); }

TOVStringMap::~TOVStringMap()
{
    RemoveAll();
    delete[] buckets;
}

TOVStringMap::TOVStringMap(const TOVStringMap& other) : TOVStringMap(other.bucketCount) { *this = other; }

// Copies the pairs but keeps this map's own bucket count.
TOVStringMap& TOVStringMap::operator=(const TOVStringMap& other)
{
    // Without this, RemoveAll would empty the source as well.
    if (this == &other) return *this;
    RemoveAll();
    TOVTArray<TOVString> keys;
    other.GetKeys(keys);
    for (int i = 0; i < keys.GetSize(); ++i) {
        TOVString value;
        other.Lookup(keys[i], value);
        SetAt(keys[i], value);
    }
    return *this;
}

uint32_t TOVStringMap::Hash(const TOVString& key)
{
    uint32_t h = 2166136261u;
    const char16_t* s = key.GetBuffer();
    for (int i = 0; i < key.GetLength(); ++i) h = (h ^ s[i]) * 16777619u;
    return h;
}

void TOVStringMap::SetHashSize(int hashSize)
{
    int n = hashSize < 1 ? 1 : hashSize;
    // The trailing () nulls the new heads. The table is made before an entry moves, so a failure
    // changes nothing.
    Entry** table = new (std::nothrow) Entry*[static_cast<size_t>(n)]();
    if (!table) return;  // the old table stays
    for (int b = 0; b < bucketCount; ++b) {
        Entry* e = buckets[b];
        while (e) {
            // Saved first because e->next is about to point into the new table.
            Entry* following = e->next;
            uint32_t slot = Hash(e->key) % static_cast<uint32_t>(n);
            e->next = table[slot];
            table[slot] = e;
            e = following;
        }
    }
    delete[] buckets;
    buckets = table;
    bucketCount = n;
}

void TOVStringMap::SetAt(const TOVString& key, const TOVString& value)
{
    if (!buckets) return;
    uint32_t slot = Hash(key) % static_cast<uint32_t>(bucketCount);
    for (Entry* e = buckets[slot]; e; e = e->next)
        if (e->key == key) {
            e->value = value;
            return;
        }
    // The loop above found no such key, so each key keeps a single entry; the new one heads its
    // chain.
    Entry* e = new (std::nothrow) Entry{key, value, buckets[slot]};
    if (!e) return;
    buckets[slot] = e;
    ++count;
}

// When the key is missing, value keeps its content.
int TOVStringMap::Lookup(const TOVString& key, TOVString& value) const
{
    if (!buckets) return -1;
    for (Entry* e = buckets[Hash(key) % static_cast<uint32_t>(bucketCount)]; e; e = e->next)
        if (e->key == key) {
            value = e->value;
            return 0;
        }
    return -1;
}

int TOVStringMap::RemoveKey(const TOVString& key)
{
    if (!buckets) return -1;
    // link addresses the pointer that leads to the entry, so removing the first of a chain needs
    // no special case.
    Entry** link = &buckets[Hash(key) % static_cast<uint32_t>(bucketCount)];
    for (; *link; link = &(*link)->next)
        if ((*link)->key == key) {
            Entry* e = *link;
            *link = e->next;
            delete e;
            --count;
            return 0;
        }
    return -1;
}

void TOVStringMap::RemoveAll()
{
    for (int b = 0; b < bucketCount; ++b) {
        Entry* e = buckets[b];
        while (e) {
            Entry* following = e->next;
            delete e;
            e = following;
        }
        buckets[b] = nullptr;
    }
    count = 0;
}

void TOVStringMap::GetKeys(TOVTArray<TOVString>& keys) const
{
    keys.RemoveAll();
    for (int b = 0; b < bucketCount; ++b)
        for (Entry* e = buckets[b]; e; e = e->next) {
            int i = keys.Add(1);
            keys[i] = e->key;
        }
}
