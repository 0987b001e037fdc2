#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TOVCanvas;

// The window of the runner (SDL2, when the build has it): shows the canvas zoomed
// and turns keyboard, mouse and wheel into the host's input messages.
class TOVRunWindow {
public:
    using Input = std::vector<std::pair<uint32_t, uint32_t>>;

    // Built with SDL2 and a display present.
    static bool Available();
    // The input of one key of the keyboard (an SDL key code), or 0 for a key the
    // host does not pass on. Typed characters come as text, not through here.
    static int MapKey(int32_t key, bool down, uint32_t& msg, uint32_t& param);
    // Typed text (UTF-8): a raw down and up per UTF-16 unit; the space bar is the
    // status key, so a typed space is not passed on.
    static void MapText(const char* utf8, Input& input);

    TOVRunWindow() = default;
    ~TOVRunWindow();
    TOVRunWindow(const TOVRunWindow&) = delete;
    TOVRunWindow& operator=(const TOVRunWindow&) = delete;

    // 0, or -1 and why.
    int Open(int zoom, std::string& error);
    // Appends the input that arrived; 0 once the user has closed the window.
    int Poll(Input& input);
    void Present(const TOVCanvas& canvas);

private:
    void* window = nullptr;
    void* renderer = nullptr;
    void* texture = nullptr;
    int zoom = 2;
    bool penDown = false;
};
