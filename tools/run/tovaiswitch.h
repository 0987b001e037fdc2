#pragma once
#include <string>

// Automatic play for one run: sets "TRV\AI" to 1 in the module's save file and
// puts the earlier value back afterwards, leaving every other key as the module
// left it.
class TOVAiSwitch {
public:
    // The save file of the module under a save folder.
    static std::string SaveFilePath(const std::string& saveDir);

    // Writes one key (section, backslash, key) into the save file under a save folder,
    // keeping every other key: 0, or -1 when the file cannot be written.
    static int WriteKey(const std::string& saveDir, const std::string& key, const std::string& value);

    // 0, or -1 when the save file cannot be written.
    int Apply(const std::string& saveDir);
    // After the run; does nothing unless Apply succeeded. 0, or -1.
    int Restore();

private:
    std::string path;
    bool applied = false;
    bool hadValue = false;
    std::u16string previous;
};
