/*
 * Serialises a model through a private instance that lives for one Write call and gathers the
 * distinct strings, addressed by position, and the finished sections in output order.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "uipackagemodel.h"

// Writes a UI package model as ".PNZ" bytes (platform/FORMATS.md).
class UiPackageWriter {
public:
    static std::vector<uint8_t> Write(const UiPackageModel& model);

private:
    UiPackageWriter() = default;
    uint32_t String(const std::string& utf8);
    void Section(uint32_t tag, const std::vector<uint32_t>& words);

    std::vector<std::u16string> strings;
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> sections;
};
