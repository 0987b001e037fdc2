#pragma once
#include <string>

// Compiles the readable sources of one UI package (a folder under resources/ui/)
// into a ".PNZ" file (platform/FORMATS.md), after checking that the UI library reads
// it back. 0, or -1 with a message in error (the output file is then not written).
int PackUiPackage(const std::string& sourceDir, const std::string& outputFile, std::string& error);
