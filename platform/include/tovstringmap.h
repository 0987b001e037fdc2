#pragma once
#include <cstddef>
#include <cstdint>

#include "tovplatform.h"
#include "tovstring.h"
#include "tovtarray.h"

// Texts by text key: a hash table with a chosen number of buckets. Keys match exactly.
class TOV_API TOVStringMap {
public:
    explicit TOVStringMap(int hashSize = 17);
    ~TOVStringMap();
    TOVStringMap(const TOVStringMap& other);
    TOVStringMap& operator=(const TOVStringMap& other);

    // Sets the number of buckets (at least 1); the entries are kept.
    void SetHashSize(int hashSize);
    int GetHashSize() const { return bucketCount; }
    int GetCount() const { return count; }

    void SetAt(const TOVString& key, const TOVString& value);
    // 0 and the value when the key is there, else -1.
    int Lookup(const TOVString& key, TOVString& value) const;
    // 0 when it was there, else -1.
    int RemoveKey(const TOVString& key);
    void RemoveAll();
    // Every key, in no particular order.
    void GetKeys(TOVTArray<TOVString>& keys) const;

private:
    struct Entry {
        TOVString key;
        TOVString value;
        Entry* next;
    };
    static uint32_t Hash(const TOVString& key);
    Entry** buckets = nullptr;
    int32_t bucketCount = 0;
    int32_t count = 0;
};
