#pragma once
#include <string>

#include "scratch.h"

// A case's text as a test name: letters and digits kept, everything else '_'.
inline std::string RunnerCaseName(const std::string& text)
{
    std::string name;
    for (char c : text)
        name += (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ? c : '_';
    return name;
}

