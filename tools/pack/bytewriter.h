/*
 * Collects a file's bytes in one growing buffer. A length or offset not yet known can be written
 * as a placeholder at Size() and filled in later with SetU32.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "tovbytes.h"

// Little-endian byte builder of the files the packer writes.
class ByteWriter {
public:
    // Reads four characters and writes no terminator.
    void Tag(const char tag[4])
    {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(tag[i]));
    }
    void U8(uint8_t v) { bytes.push_back(v); }
    void U16(uint16_t v) { TOVAppendU16(bytes, v); }
    void U32(uint32_t v) { TOVAppendU32(bytes, v); }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void Append(const std::vector<uint8_t>& more) { bytes.insert(bytes.end(), more.begin(), more.end()); }
    // Overwrites four bytes already written.
    void SetU32(size_t at, uint32_t v) { TOVStoreU32(bytes.data() + at, v); }

    size_t Size() const { return bytes.size(); }
    const std::vector<uint8_t>& Bytes() const { return bytes; }
    // Moves the buffer out, leaving the writer empty.
    std::vector<uint8_t> Take() { return std::move(bytes); }

private:
    std::vector<uint8_t> bytes;
};
