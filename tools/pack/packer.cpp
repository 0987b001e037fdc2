/*
 * Runs the packing jobs, which share one path: Start resets the error and the input list, the job
 * loads its sources and notes their names, and Commit writes, checks and renames the result.
 * Except for ini files, the data meant to be written is kept until Commit returns, because the
 * check compares the file with it. WriteDepfile uses the input list the last job left, so it has
 * to follow the job it describes.
 */
#include "packer.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "descriptionfile.h"
#include "filebytes.h"
#include "packagewriter.h"
#include "packchecker.h"
#include "soundlistwriter.h"

namespace {

const char RPK_MAGIC[4] = {'T', 'R', 'P', 'K'};

// A file name in a depfile, with make's escapes for blanks, '#' and '$'.
std::string DepName(const std::string& path)
{
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    std::string out;
    for (char c : (ec ? std::filesystem::path(path) : full).lexically_normal().string()) {
        if (c == ' ' || c == '#') out += '\\';
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}

}  // namespace

int Packer::Fail(const std::string& why)
{
    error = why;
    return -1;
}

void Packer::Start(const std::string& firstInput)
{
    error.clear();
    inputs.assign(1, firstInput);
}

int Packer::Commit(const std::string& output, const std::vector<uint8_t>& bytes, const Check& check)
{
    // Tested before the disk is touched, so an oversized result creates neither folder nor file.
    if (bytes.size() > MAX_FILE)
        return Fail(output + ": " + std::to_string(bytes.size()) + " bytes, more than the core library reads");
    std::error_code ec;
    std::filesystem::path target(output);
    // A failure here is not reported at once: without the folder the file below cannot be opened,
    // and that ends the job.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    // Lies in the output's folder, so the rename stays within one file system.
    const std::string temporary = output + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the last bytes, so the test after it also catches a full disk; a failed
        // open ends up in the same branch. The bytes must be on file before the reader opens it.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            return Fail(output + ": cannot be written");
        }
    }
    std::string why;
    // The check gets the temporary path, so its messages name the .part file, not the output.
    if (check(temporary, why) != 0) {
        std::filesystem::remove(temporary, ec);
        return Fail(why);
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return Fail(output + ": cannot be replaced");
    }
    return 0;
}

int Packer::PackImages(const std::string& description, const std::string& output, PictureWriter::Layout layout)
{
    Start(description);
    DescriptionFile list;
    if (list.Load(description, error) != 0) return -1;
    PackageWriter package(RPK_MAGIC);
    PackChecker::Pictures meant;
    for (const DescriptionFile::Item& item : list.Items()) {
        // Noted before loading, so a source that fails to load is listed too.
        inputs.push_back(item.path);
        PngImage png;
        std::string why;
        if (png.Load(item.path, why) != 0)
            return Fail(description + ":" + std::to_string(item.line) + ": " + why);
        EncodedPicture picture = PictureWriter::Encode(png, layout);
        // The item's bytes are built before picture is moved into meant, which keeps the pixels
        // for the check.
        if (package.Add(item.number, PictureWriter::PackagePicture(picture)) != 0)
            return Fail(description + ":" + std::to_string(item.line) + ": item cannot be added");
        meant.emplace_back(item.number, std::move(picture));
    }
    // Capturing by reference is enough, as Commit runs the check before it returns.
    return Commit(output, package.Bytes(), [&meant](const std::string& path, std::string& why) {
        return PackChecker::CheckImagePackage(path, meant, why);
    });
}

int Packer::PackPicture(const std::string& pngPath, const std::string& output)
{
    Start(pngPath);
    PngImage png;
    if (png.Load(pngPath, error) != 0) return -1;
    EncodedPicture picture = PictureWriter::Encode(png, PictureWriter::ROWS);
    return Commit(output, PictureWriter::RawImageFile(picture), [&picture](const std::string& path, std::string& why) {
        return PackChecker::CheckRawImage(path, picture, why);
    });
}

int Packer::PackFont(const std::string& fontPath, const std::string& output, const FontRasteriser::Options& options)
{
    Start(fontPath);
    RasterFont font;
    if (FontRasteriser::Rasterise(fontPath, options, font, error) != 0) return -1;
    return Commit(output, FontRasteriser::FontFile(font), [&font](const std::string& path, std::string& why) {
        return PackChecker::CheckFont(path, font, why);
    });
}

int Packer::PackSounds(const std::string& description, const std::string& output)
{
    Start(description);
    DescriptionFile list;
    if (list.Load(description, error) != 0) return -1;
    SoundListWriter writer;
    PackChecker::Sounds meant;
    for (const DescriptionFile::Item& item : list.Items()) {
        inputs.push_back(item.path);
        WavFile wav;
        std::string why;
        if (wav.Load(item.path, why) != 0) return Fail(description + ":" + std::to_string(item.line) + ": " + why);
        if (writer.Add(item.number, wav) != 0)
            return Fail(description + ":" + std::to_string(item.line) + ": item cannot be added");
        meant.emplace_back(item.number, std::move(wav));
    }
    return Commit(output, writer.Bytes(), [&meant](const std::string& path, std::string& why) {
        return PackChecker::CheckSoundList(path, meant, why);
    });
}

int Packer::CopyIni(const std::string& source, const std::string& output)
{
    Start(source);
    std::vector<uint8_t> bytes;
    std::string why;
    if (ReadFileBytes(source, bytes, why) != 0) return Fail(why);
    return Commit(output, bytes, PackChecker::CheckIni);
}

int Packer::WriteDepfile(const std::string& depfile, const std::string& output)
{
    std::string text = DepName(output) + ":";
    // Each source starts a new line, with a backslash ending the one before, so make sees a single
    // rule.
    for (const std::string& input : inputs) text += " \\\n  " + DepName(input);
    text += "\n";
    std::error_code ec;
    std::filesystem::path file(depfile);
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(depfile, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    // The depfile is written straight to its place, without Commit; close comes first so that a
    // failed flush is seen.
    return out ? 0 : Fail(depfile + ": cannot be written");
}
