// SdlInputSource: SDL events pushed into SDL's own queue (no window needed) come out as touches,
// keys and the quit request, with touch-made mouse events and mouse-made touch events dropped.

#include "platform/input/SdlInputSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "tests/support/QuietLog.h"

#include <gtest/gtest.h>

namespace strike {
namespace {

class SdlInputSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Starting SDL can queue events of its own; dropping them leaves just what the test
        // pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // Shuts SDL down after each test, so no queued event reaches the next one.
    void TearDown() override { SDL_Quit(); }

    test::QuietLog quiet;

    // SDL copies the event into its queue, so the address of a parameter will do. It returns 1
    // when queued, 0 when filtered out and a negative number on error, so 1 alone passes. A failed
    // assertion leaves this helper, not the calling test.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // SDL gives finger positions as fractions of the window, 0 to 1 with y running down, while the
    // mouse helper below takes whole pixels.
    static void finger(Uint32 type, SDL_TouchID device, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    static void mouseButton(Uint32 type, Uint32 which, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    // With no window to ask, this event is how the source learns the screen size.
    static void windowSize(int w, int h) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        e.window.data1 = w;
        e.window.data2 = h;
        push(e);
    }
};

TEST_F(SdlInputSourceTest, FingersMouseAndKeysBecomeOneSetOfTouchesWithoutDuplicates) {
    Engine engine;
    Input& input = engine.addService<Input>();
    SdlInputSource& sdl = input.addSource<SdlInputSource>();

    // Queued ahead of the touches, because finger fractions are scaled by this size and y is
    // flipped against it: 0.25 of 2400 is 600, and 1080 - 270 is 810.
    windowSize(2400, 1080);
    finger(SDL_FINGERDOWN, 5, 77, 0.25f, 0.25f);
    mouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 600, 270); // the same finger, as a mouse
    finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 1, 0.5f, 0.5f);      // the real mouse, as a finger
    mouseButton(SDL_MOUSEBUTTONDOWN, 0, 100, 20);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_w;
    push(key);
    engine.tick(1.f / 60.f);

    EXPECT_EQ(input.screenSize(), glm::vec2(2400, 1080));
    ASSERT_EQ(input.touchCount(), 2);
    // SDL's finger id 77 is not passed on; the source hands out small ids from 0.
    ASSERT_NE(input.findTouch(0), nullptr);
    EXPECT_EQ(input.findTouch(0)->position, glm::vec2(600, 810)); // flipped to a bottom-left origin
    ASSERT_NE(input.findTouch(1), nullptr);                       // the mouse takes the next free id
    // The mouse's y is flipped too: 1080 - 20 = 1060.
    EXPECT_EQ(input.findTouch(1)->position, glm::vec2(100, 1060));
    // A mouse press counts twice over, as a touch and as a mouse button.
    EXPECT_TRUE(input.getMouseButton(0));
    EXPECT_TRUE(input.getKeyDown(Key::W));
    EXPECT_FALSE(sdl.quitRequested());

    // The release carries a new position, 0.3 of 2400 = 720, and the ended touch has to report
    // that one, not the last place it rested.
    finger(SDL_FINGERUP, 5, 77, 0.3f, 0.25f);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    engine.tick(1.f / 60.f);
    ASSERT_NE(input.findTouch(0), nullptr);
    EXPECT_EQ(input.findTouch(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(input.findTouch(0)->position, glm::vec2(720, 810));
    ASSERT_NE(input.findTouch(1), nullptr);
    // Lifting the finger leaves the mouse's touch alone: still held and unmoved.
    EXPECT_EQ(input.findTouch(1)->phase, TouchPhase::Stationary);
    EXPECT_TRUE(input.quitRequested());
    EXPECT_TRUE(sdl.quitRequested());
}

TEST_F(SdlInputSourceTest, KeyCodesMapOntoKeys) {
    struct Case {
        SDL_Keycode code;
        bool known;
        Key key;
    };
    const Case cases[] = {
        {SDLK_a, true, Key::A},          {SDLK_z, true, Key::Z},
        {SDLK_0, true, Key::Num0},       {SDLK_9, true, Key::Num9},
        {SDLK_F11, true, Key::F11},      {SDLK_LSHIFT, true, Key::LeftShift},
        {SDLK_RETURN, true, Key::Enter}, {SDLK_ESCAPE, true, Key::Escape},
        {SDLK_CAPSLOCK, false, Key::A},
    };
    for (const Case& c : cases) {
        // Starts at a value no row expects, so a lookup that returns true without writing the key
        // fails the comparison. For the unknown code the key is not compared, and its table entry
        // is just a filler.
        Key k = Key::Count;
        EXPECT_EQ(SdlInputSource::toKey(c.code, k), c.known) << SDL_GetKeyName(c.code);
        if (c.known) {
            EXPECT_EQ(k, c.key) << SDL_GetKeyName(c.code);
        }
    }
}

} // namespace
} // namespace strike
