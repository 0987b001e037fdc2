/*
 * Parses a source folder into a model, turns the model into package bytes, has the UI engine load
 * those bytes as a check, and only then touches the disk. The bytes go to a temporary file beside
 * the target, which is renamed over it at the end, so the target is replaced in one step.
 */
#include "uipackager.h"

#include <filesystem>
#include <fstream>

#include "qevpnxengine.h"
#include "uipackagewriter.h"
#include "uisourceparser.h"

int PackUiPackage(const std::string& sourceDir, const std::string& outputFile, std::string& error)
{
    UiPackageModel model;
    UiSourceParser parser;
    if (!parser.Read(sourceDir, model, error)) return -1;
    std::vector<uint8_t> bytes = UiPackageWriter::Write(model);

    // What the library refuses never reaches the resource folder.
    QEVPNXEngine* engine = QEVPNXEngine::Create();
    bool readable = engine && engine->LoadPackageFromBytes(bytes.data(), bytes.size(), TOVString()) == 0;
    if (engine) engine->Release();
    if (!readable) {
        error = sourceDir + ": the UI library refuses the package written from it";
        return -1;
    }

    std::filesystem::path target(outputFile);
    std::filesystem::path temp = target;
    temp += ".tmp";
    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    {
        // The inner block closes the stream before the rename, so the file is no longer open when
        // it is moved.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            error = "cannot write " + temp.string();
            return -1;
        }
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        error = "cannot write " + outputFile + ": " + ec.message();
        return -1;
    }
    return 0;
}
