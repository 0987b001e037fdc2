/*
 * Shows the canvas in an SDL2 window and turns SDL events into pairs of message and parameter.
 * Open creates window, renderer and texture together or leaves none; after that Poll drains the
 * event queue into the caller's list and Present uploads and draws a frame. Keys with a fixed
 * meaning pass through MapKey, typed characters through MapText. Without SDL2 the same methods
 * exist as stubs, and Open explains why there is no window.
 */
#include "tovrunwindow.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tovcanvas.h"
#include "tovruninput.h"
#include "tovruntext.h"

#if TARVELO_HAVE_SDL2
#include <SDL.h>
#endif

void TOVRunWindow::MapText(const char* utf8, Input& input)
{
    // Null counts as empty text. A character outside the basic plane is two UTF-16 units and so
    // gives two down and up pairs.
    for (char16_t unit : TOVRunText::ToUtf16(utf8 ? utf8 : "")) {
        // MapKey already sends the space bar as RAWKEY_STATUS; passing the typed space too would
        // report one press twice.
        if (unit == u' ') continue;
        input.emplace_back(UIMSG_RAWKEYDOWN, unit);
        input.emplace_back(UIMSG_RAWKEYUP, unit);
    }
}

#if TARVELO_HAVE_SDL2

namespace {

SDL_Window* AsWindow(void* p) { return static_cast<SDL_Window*>(p); }
SDL_Renderer* AsRenderer(void* p) { return static_cast<SDL_Renderer*>(p); }
SDL_Texture* AsTexture(void* p) { return static_cast<SDL_Texture*>(p); }

}  // namespace

// Looks at the environment alone and starts nothing, so Open can still fail after a true.
bool TOVRunWindow::Available() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

int TOVRunWindow::MapKey(int32_t key, bool down, uint32_t& msg, uint32_t& param)
{
    struct Mapping {
        int32_t key;
        bool raw;
        uint32_t code;
    };
    static const Mapping keys[] = {
        {SDLK_UP, false, UIKEY_UP},         {SDLK_DOWN, false, UIKEY_DOWN},
        {SDLK_LEFT, false, UIKEY_LEFT},     {SDLK_RIGHT, false, UIKEY_RIGHT},
        {SDLK_RETURN, false, UIKEY_SELECT}, {SDLK_KP_ENTER, false, UIKEY_SELECT},
        {SDLK_F1, false, UIKEY_SOFT1},      {SDLK_F2, false, UIKEY_SOFT2},
        {SDLK_ESCAPE, true, RAWKEY_ESCAPE}, {SDLK_BACKSPACE, true, RAWKEY_BACKSPACE},
        {SDLK_SPACE, true, RAWKEY_STATUS},
    };
    // Tells logical from raw keys by the table's flag. On a miss msg and param are left untouched,
    // so the caller has to look at the result first.
    for (const Mapping& m : keys)
        if (m.key == key) {
            msg = m.raw ? (down ? UIMSG_RAWKEYDOWN : UIMSG_RAWKEYUP) : (down ? UIMSG_KEYDOWN : UIMSG_KEYUP);
            param = m.code;
            return 1;
        }
    return 0;
}

TOVRunWindow::~TOVRunWindow()
{
    // A failed Open leaves the window null and has already shut SDL down, so there is nothing left
    // to release.
    if (!window) return;
    SDL_StopTextInput();
    // Released in the reverse order of creation: the texture belongs to the renderer and the
    // renderer to the window.
    if (texture) SDL_DestroyTexture(AsTexture(texture));
    if (renderer) SDL_DestroyRenderer(AsRenderer(renderer));
    SDL_DestroyWindow(AsWindow(window));
    SDL_Quit();
}

int TOVRunWindow::Open(int scale, std::string& error)
{
    zoom = scale;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("no window: ") + SDL_GetError();
        return -1;
    }
    // Without a display SDL falls back to drivers that show nothing; only a driver asked for by name counts.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // For example "dummy" with SDL_VIDEODRIVER unset is an error, while SDL_VIDEODRIVER=dummy is
    // accepted as a deliberate choice.
    if (driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy") &&
        !(asked && std::string(asked) == driver)) {
        error = std::string("no window: no display to show it on (SDL fell back to its '") + driver +
                "' driver; --headless runs without one)";
        SDL_Quit();
        return -1;
    }
    window = SDL_CreateWindow("Tarvelo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, TOVCanvas::WIDTH * zoom,
                              TOVCanvas::HEIGHT * zoom, 0);
    if (window) renderer = SDL_CreateRenderer(AsWindow(window), -1, 0);
    // The texture has the canvas's own size and RGB565 format; zooming is left to the renderer
    // when it copies.
    if (renderer)
        texture = SDL_CreateTexture(AsRenderer(renderer), SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                    TOVCanvas::WIDTH, TOVCanvas::HEIGHT);
    // Each step runs only if the one before it worked, so a missing texture stands for a failure
    // of any of the three.
    if (!texture) {
        // The SDL error text is fetched before the cleanup calls, which could replace it.
        error = std::string("no window: ") + SDL_GetError();
        if (renderer) SDL_DestroyRenderer(AsRenderer(renderer));
        if (window) SDL_DestroyWindow(AsWindow(window));
        renderer = window = nullptr;
        SDL_Quit();
        return -1;
    }
    // Needed for SDL_TEXTINPUT events, from which letters and digits come.
    SDL_StartTextInput();
    return 0;
}

int TOVRunWindow::Poll(Input& input)
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            // Returns at once; input gathered before the close stays in the list.
            return 0;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            uint32_t msg = 0, param = 0;
            if (!MapKey(e.key.keysym.sym, e.type == SDL_KEYDOWN, msg, param)) break;
            // A held key repeats only as a logical key; raw keys go down once.
            if (e.key.repeat && msg == UIMSG_RAWKEYDOWN) break;
            input.emplace_back(msg, param);
            break;
        }
        case SDL_TEXTINPUT:
            MapText(e.text.text, input);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) break;
            // Motion matters only while the left button is held: a stylus has no hovering.
            if (e.type == SDL_MOUSEMOTION && !penDown) break;
            const int mx = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
            const int my = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
            // Window pixels become canvas pixels: at zoom 2 a click at 101 is column 50. The clamp
            // keeps a drag that leaves the window on the edge pixel.
            const int x = std::clamp(mx / zoom, 0, TOVCanvas::WIDTH - 1);
            const int y = std::clamp(my / zoom, 0, TOVCanvas::HEIGHT - 1);
            // x in the low half and y in the high half: (50, 20) becomes 20 * 65536 + 50 =
            // 1310770.
            const uint32_t param = static_cast<uint32_t>(x) | static_cast<uint32_t>(y) << 16;
            uint32_t msg = UIMSG_PENMOVE;
            if (e.type == SDL_MOUSEBUTTONDOWN) msg = UIMSG_PENDOWN;
            if (e.type == SDL_MOUSEBUTTONUP) msg = UIMSG_PENUP;
            penDown = e.type != SDL_MOUSEBUTTONUP;
            input.emplace_back(msg, param);
            break;
        }
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports the opposite sign, so it is turned back before the direction
            // is read.
            int steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            // Turning the wheel towards the user (down) is a step forward.
            const int32_t step = steps < 0 ? SCROLL_STEP_FORWARD : SCROLL_STEP_BACK;
            // One message per notch. Sideways scrolling has y 0 and sends none.
            for (int i = 0; i < std::abs(steps); ++i) input.emplace_back(UIMSG_SCROLL, static_cast<uint32_t>(step));
            break;
        }
        default:
            break;
        }
    }
    return 1;
}

void TOVRunWindow::Present(const TOVCanvas& canvas)
{
    if (!texture) return;
    // The pitch is passed along because a row in memory may be longer than its visible pixels.
    SDL_UpdateTexture(AsTexture(texture), nullptr, canvas.GetPixels(), canvas.GetPitch());
    SDL_RenderClear(AsRenderer(renderer));
    // Null rectangles stretch the whole texture over the whole window, which does the zoom.
    SDL_RenderCopy(AsRenderer(renderer), AsTexture(texture), nullptr, nullptr);
    SDL_RenderPresent(AsRenderer(renderer));
}

#else  // built without SDL2: headless only

bool TOVRunWindow::Available() { return false; }

int TOVRunWindow::MapKey(int32_t, bool, uint32_t&, uint32_t&) { return 0; }

TOVRunWindow::~TOVRunWindow() = default;

int TOVRunWindow::Open(int, std::string& error)
{
    error = "this runner was built without SDL2: headless only";
    return -1;
}

// Reports the window as closed, so a loop that polls ends at once.
int TOVRunWindow::Poll(Input&) { return 0; }

void TOVRunWindow::Present(const TOVCanvas&) {}

#endif
