// The window's keys and typed text as host input.
#include <gtest/gtest.h>

#include "tovruninput.h"
#include "tovrunwindow.h"

#if TARVELO_HAVE_SDL2
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#endif

namespace {

// Each UTF-16 unit becomes a raw press directly followed by its release, since typed text carries
// no release of its own. The card U+1F0A1 needs two units: 0x1F0A1 - 0x10000 = 0xF0A1, whose upper
// bits 0x3C give 0xD83C and whose low ten bits 0xA1 give 0xDCA1. The space is left out because
// MapKey reports that key as raw 0x7F; taking it from the text too would enter it twice.
TEST(RunWindow, TypedTextIsRawUnitsWithoutTheSpace)
{
    TOVRunWindow::Input input;
    TOVRunWindow::MapText("a #\xF0\x9F\x82\xA1", input);
    const TOVRunWindow::Input expected = {
        {UIMSG_RAWKEYDOWN, 'a'},    {UIMSG_RAWKEYUP, 'a'},    {UIMSG_RAWKEYDOWN, '#'},
        {UIMSG_RAWKEYUP, '#'},      {UIMSG_RAWKEYDOWN, 0xD83C}, {UIMSG_RAWKEYUP, 0xD83C},
        {UIMSG_RAWKEYDOWN, 0xDCA1}, {UIMSG_RAWKEYUP, 0xDCA1},
    };
    EXPECT_EQ(input, expected);
}

#if TARVELO_HAVE_SDL2
TEST(RunWindow, KeysOfTheKeyboard)
{
    const struct {
        int32_t key;
        uint32_t down, up, param;
    } cases[] = {
        {SDLK_UP, UIMSG_KEYDOWN, UIMSG_KEYUP, UIKEY_UP},
        {SDLK_DOWN, UIMSG_KEYDOWN, UIMSG_KEYUP, UIKEY_DOWN},
        {SDLK_LEFT, UIMSG_KEYDOWN, UIMSG_KEYUP, UIKEY_LEFT},
        {SDLK_RIGHT, UIMSG_KEYDOWN, UIMSG_KEYUP, UIKEY_RIGHT},
        {SDLK_RETURN, UIMSG_KEYDOWN, UIMSG_KEYUP, UIKEY_SELECT},
        {SDLK_F1, UIMSG_KEYDOWN, UIMSG_KEYUP, UIKEY_SOFT1},
        {SDLK_F2, UIMSG_KEYDOWN, UIMSG_KEYUP, UIKEY_SOFT2},
        {SDLK_ESCAPE, UIMSG_RAWKEYDOWN, UIMSG_RAWKEYUP, 0x1B},
        {SDLK_BACKSPACE, UIMSG_RAWKEYDOWN, UIMSG_RAWKEYUP, 0x08},
        {SDLK_SPACE, UIMSG_RAWKEYDOWN, UIMSG_RAWKEYUP, 0x7F},
    };
    for (const auto& c : cases) {
        uint32_t msg = 0, param = 0;
        ASSERT_EQ(TOVRunWindow::MapKey(c.key, true, msg, param), 1) << c.key;
        EXPECT_EQ(msg, c.down);
        EXPECT_EQ(param, c.param);
        // The release reuses msg and param from the press, so only msg proves something new here;
        // param is not compared again.
        ASSERT_EQ(TOVRunWindow::MapKey(c.key, false, msg, param), 1) << c.key;
        EXPECT_EQ(msg, c.up);
    }
    // Letters and digits arrive as typed text.
    uint32_t msg = 0, param = 0;
    // A result of 0 means the key is not mapped. Mapping letters here as well would enter them
    // twice, once as a key and once as text.
    EXPECT_EQ(TOVRunWindow::MapKey(SDLK_a, true, msg, param), 0);
    EXPECT_EQ(TOVRunWindow::MapKey(SDLK_5, true, msg, param), 0);
}

// A repeat other than 0 marks a key-down that the keyboard generates while the key is held.
SDL_Event KeyEvent(uint32_t type, int32_t key, int repeat)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = static_cast<uint8_t>(repeat);
    return e;
}

// SDL_Event is a union, and motion and button keep x and y in different members, so the type
// decides which one is filled.
SDL_Event MouseEvent(uint32_t type, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// The window without a display (SDL's dummy video driver): events in, host input out.
TEST(RunWindow, EventsBecomeHostInput)
{
    // This has to be set before Open, because SDL picks its video driver when video starts.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    TOVRunWindow window;
    std::string error;
    // The scale of 2 halves window coordinates: the press at (201, 41) below lands on canvas pixel
    // (100, 20).
    ASSERT_EQ(window.Open(2, error), 0) << error;

    // The move to (1000, -5) leaves the window with the button held. Halved, x would be 500, but
    // it is held to the last column 239 and y to 0, so the packed position is just 239.
    std::vector<SDL_Event> events = {
        KeyEvent(SDL_KEYDOWN, SDLK_DOWN, 0),  KeyEvent(SDL_KEYDOWN, SDLK_DOWN, 1),
        KeyEvent(SDL_KEYUP, SDLK_DOWN, 0),    KeyEvent(SDL_KEYDOWN, SDLK_SPACE, 0),
        KeyEvent(SDL_KEYDOWN, SDLK_SPACE, 1), KeyEvent(SDL_KEYUP, SDLK_SPACE, 0),
        MouseEvent(SDL_MOUSEMOTION, 10, 10),  // no button held: no stylus
        MouseEvent(SDL_MOUSEBUTTONDOWN, 201, 41), MouseEvent(SDL_MOUSEMOTION, 1000, -5),
        MouseEvent(SDL_MOUSEBUTTONUP, 203, 45),
    };
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;  // two steps towards the user
    events.push_back(wheel);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "7");
    events.push_back(text);
    // The whole list is queued before the one Poll below, which must drain it in order.
    // SDL_PushEvent returns 0 for a filtered event, so 1 is required.
    for (SDL_Event& e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();

    TOVRunWindow::Input input;
    ASSERT_EQ(window.Poll(input), 1);
    // Pen positions pack x in the low and y in the high 16 bits. Each wheel step towards the user
    // is a scroll of -120, or 0xFFFFFF88 unsigned, so the -2 yields two messages.
    const TOVRunWindow::Input expected = {
        {UIMSG_KEYDOWN, UIKEY_DOWN},         {UIMSG_KEYDOWN, UIKEY_DOWN},  // a held direction key repeats
        {UIMSG_KEYUP, UIKEY_DOWN},           {UIMSG_RAWKEYDOWN, 0x7F},     // the held status key does not
        {UIMSG_RAWKEYUP, 0x7F},              {UIMSG_PENDOWN, 100 | 20u << 16},
        {UIMSG_PENMOVE, 239},                // kept on the canvas
        {UIMSG_PENUP, 101 | 22u << 16},      {UIMSG_SCROLL, 0xFFFFFF88},
        {UIMSG_SCROLL, 0xFFFFFF88},          {UIMSG_RAWKEYDOWN, '7'},
        {UIMSG_RAWKEYUP, '7'},
    };
    EXPECT_EQ(input, expected);

    SDL_Event quit{};
    // A quit request is reported through Poll's result of 0, not through the input list.
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(window.Poll(input), 0);
}
#endif

}  // namespace

// Without a display and without a driver asked for by name, a window run is refused
// rather than running invisibly.
TEST(RunWindow, NoDisplayIsAnErrorUnlessADriverIsAskedFor)
{
    // The environment belongs to the process, so the dummy driver set by the events test would
    // still be in force here and let the window open.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    TOVRunWindow window;
    std::string error;
    EXPECT_EQ(window.Open(1, error), -1);
    EXPECT_NE(error.find("no window"), std::string::npos) << error;
}
