#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class TOVRawImage;

// The host's decoded web pictures, by the bytes they came from and the format and
// size they are shown in: the rows of a list share a few picture files, and each is
// decoded and converted once. Holds at most CAPACITY pictures and forgets them all
// when full. Owned by the host engine; its pictures ask it for their pixels.
class TOVHostPictureCache {
public:
    static constexpr size_t CAPACITY = 64;

    TOVHostPictureCache() = default;
    ~TOVHostPictureCache();
    TOVHostPictureCache(const TOVHostPictureCache&) = delete;
    TOVHostPictureCache& operator=(const TOVHostPictureCache&) = delete;

    // The picture of ".IMG" bytes in the format (TOVIMGFMT_) scaled to w x h (nearest
    // pixel; 0 0 keeps its size), borrowed until the next call (a reference keeps it
    // longer; nobody writes its pixels); 0 when the bytes are no picture or memory runs out.
    TOVRawImage* Get(const uint8_t* data, size_t length, int32_t format, int w, int h);

private:
    struct Entry {
        int32_t format;
        int w, h;
        std::vector<uint8_t> bytes;
        TOVRawImage* image;  // one reference
    };
    void Forget();
    bool Matches(const Entry& e, const uint8_t* data, size_t length, int32_t format, int w, int h) const;

    std::vector<Entry> entries;
    std::unordered_multimap<uint64_t, size_t> byHash;  // the hash of bytes and asked format and size, the entry
    // The blocks and entries of the latest answers: one transfer answers many pictures
    // with the same block, which is then compared without hashing it again.
    struct Recent {
        const uint8_t* data = nullptr;
        size_t entry = 0;
    };
    static constexpr size_t RECENT = 16;
    Recent recent[RECENT];  // a slot for each block address, by its bits above the alignment
    static size_t SlotOf(const uint8_t* data) { return (reinterpret_cast<uintptr_t>(data) >> 4) % RECENT; }
};
