#pragma once
// A scratch folder that lives as long as the object, and a test fixture with one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarvelo-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return dir; }
    std::string operator/(const std::string& name) const { return (dir / name).string(); }

    // Writes a file below the folder, making its folders.
    void Write(const std::string& name, const std::string& text) const
    {
        std::filesystem::create_directories(std::filesystem::path(*this / name).parent_path());
        std::ofstream(*this / name, std::ios::binary) << text;
    }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        Write(name, std::string(bytes.begin(), bytes.end()));
    }
    // The whole file, or empty text when it is missing.
    std::string Read(const std::string& name) const
    {
        std::ifstream in(*this / name, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // The names of the files directly in the folder.
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
        return names;
    }

private:
    std::filesystem::path dir;
};

// A fresh folder for each test, removed afterwards.
class ScratchTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(scratch.Path().empty()); }
    std::string Path(const std::string& name) const { return scratch / name; }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const { scratch.Write(name, bytes); }
    void WriteText(const std::string& name, const std::string& text) const { scratch.Write(name, text); }
    std::string Read(const std::string& name) const { return scratch.Read(name); }

    ScratchFolder scratch;
};
