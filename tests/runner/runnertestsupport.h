#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A case's text as a test name: letters and digits kept, everything else '_'.
inline std::string RunnerCaseName(const std::string& text)
{
    std::string name;
    for (char c : text)
        name += (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ? c : '_';
    return name;
}

// A fresh folder for one test, removed afterwards.
class RunnerTestFolder {
public:
    RunnerTestFolder()
    {
        char pattern[] = "/tmp/tarvelo-runner-test-XXXXXX";
        path = mkdtemp(pattern) ? pattern : "";
    }
    ~RunnerTestFolder()
    {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    RunnerTestFolder(const RunnerTestFolder&) = delete;
    RunnerTestFolder& operator=(const RunnerTestFolder&) = delete;

    std::string operator/(const std::string& name) const { return path + "/" + name; }
    const std::string& Path() const { return path; }

    void Write(const std::string& name, const std::string& text) const
    {
        std::filesystem::create_directories(std::filesystem::path(*this / name).parent_path());
        std::ofstream(*this / name, std::ios::binary) << text;
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(*this / name, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }

private:
    std::string path;
};
