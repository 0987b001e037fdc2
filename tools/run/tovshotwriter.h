#pragma once
#include <cstdint>
#include <string>
#include <vector>

class TOVCanvas;

// Screenshots of the canvas as PNG: automatic ones while a run goes on, named ones
// that a scenario asks for, and the comparison with golden images.
class TOVShotWriter {
public:
    // The folder of every picture this writer makes (created when missing); empty:
    // no automatic shots, and named shots and error pictures go to the current folder.
    void SetFolder(const std::string& dir) { folder = dir; }
    const std::string& GetFolder() const { return folder; }
    // Automatic shots also every that many ms while the picture changes; 0: only
    // when a change has settled.
    void SetInterval(int ms) { interval = ms; }

    // After every tick, with the ms since the run began. An automatic shot is taken
    // when the picture differs from the last shot and either stayed the same for a
    // whole tick (a screen change has settled) or the interval has passed.
    void OnFrame(const TOVCanvas& canvas, int64_t elapsedMs);
    int GetShotCount() const { return shots; }

    // <folder>/<name>.png. 0, or -1 and why.
    int WriteNamed(const TOVCanvas& canvas, const std::string& name, std::string& error);
    // Compares the canvas with a golden picture at zero tolerance. 0 when equal; 1
    // when not (the canvas is written to <folder>/<name>_err.png and why names the
    // first differing pixel) or when the golden picture is missing or unreadable.
    // With update set, the golden picture is (re)written from the canvas and 0 returned.
    int CompareGolden(const TOVCanvas& canvas, const std::string& goldenDir, const std::string& name, bool update,
                      std::string& why);

    // The canvas as 8-bit RGB, each channel widened by repeating its top bits.
    static std::vector<uint8_t> ToRgb(const TOVCanvas& canvas);

private:
    std::string PathOf(const std::string& name) const;
    int Save(const std::vector<uint8_t>& rgb, const std::string& path, std::string& error);

    std::string folder;
    int interval = 0;
    int shots = 0;
    std::vector<uint8_t> previous;  // the frame of the tick before
    std::vector<uint8_t> lastShot;
    int64_t lastShotMs = 0;
};
