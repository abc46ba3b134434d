// The real window under Xvfb: its title and size, the picture on screen at
// several window sizes (readable text below 1x), clicks mapped back to
// screen pixels, keys typed with xdotool, the full-screen keys, the
// pacing of frames and none for a hidden window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "graphics/graphics.h"
#include "platform/buttons.h"
#include "platform/pc.h"
#include "platform/poll.h"
#include "platform/sdl/sdl_host.h"
#include "sdl_test_support.h"
#include "services/conio.h"
#include "services/mouse.h"
#include "window_picture.h"
#include "x_display.h"

using sdltest::poll_for;
using sdltest::poll_until;

namespace {

constexpr uint32_t BLACK = 0x000000;

uint32_t rgb(int colour) { return pc::palette[colour]; }

class Window : public ::testing::Test {
   protected:
    sdl::SdlHost host;
    unsigned long id = 0;

    void SetUp() override {
        pc::power_on();
        buttons::reset();
        poll::reset();
        // The tests poll against clocks of their own; a bare kbhit after
        // them must not sleep until the next event.
        poll::set_longest_sleep(4);
        host::install(&host);
        std::string why;
        ASSERT_TRUE(host::open(why)) << why;
        id = sdltest::wait_for_window();
        ASSERT_NE(id, 0u) << "no visible window titled \"Zarnel Game\"";
    }

    void TearDown() override {
        host::close();
        host::install(nullptr);
        poll::set_longest_sleep(-1);
    }

    void focus() {
        ASSERT_TRUE(xdisplay::xdotool("windowfocus --sync " + std::to_string(id)));
        poll_for(50);
    }

    // Resizes the window and polls until SDL has shown a frame at that size.
    void resize(int w, int h) {
        int before = host.stats().presents;
        ASSERT_TRUE(xdisplay::xdotool("windowsize " + std::to_string(id) + " " + std::to_string(w) + " " +
                                      std::to_string(h)));
        ASSERT_TRUE(poll_until(
            [&] {
                xdisplay::Geometry g = xdisplay::geometry(id);
                return g.w == w && g.h == h;
            },
            3000));
        ASSERT_TRUE(poll_until([&] { return host.stats().presents > before; }, 3000))
            << "no frame after resizing";
    }
};

// Blue screen, an 8 x 8 block of its own colour in each corner, and a
// one-pixel checkerboard that any smoothing would turn grey.
void draw_pattern() {
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            uint8_t c = 1;
            if (x < 8 && y < 8) c = 15;
            if (x >= 632 && y < 8) c = 14;
            if (x < 8 && y >= 472) c = 12;
            if (x >= 632 && y >= 472) c = 10;
            if (x >= 300 && x < 340 && y >= 200 && y < 240) c = (x + y) % 2 ? 15 : 0;
            pc::video.pixels[y][x] = c;
        }
    pc::mark_changed();
}

struct Click {
    int x, y;  // window pixel
};

TEST_F(Window, OpensTitledAsLargeAsTheDesktopHolds) {
    xdisplay::Geometry g = xdisplay::geometry(id);
    // 1280 x 1024 desktop: 2x is the largest multiple of 640 x 480 that fits.
    EXPECT_EQ(g.w, 1280);
    EXPECT_EQ(g.h, 960);
    EXPECT_EQ(xdisplay::find_window("Zarnel Game"), id);
}

// At every window size the picture is centred, each window pixel showing
// the screen pixels it covers (plain colours inside them, mixed only across
// an edge), black around it, and a click lands on the screen pixel under
// the pointer.
TEST_F(Window, ShowsThePictureAndMapsClicksAtEveryWindowSize) {
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{1280, 960}, {1279, 959}, {1000, 700}, {700, 900}, {600, 450}, {400, 200}};
    sdltest::draw_board_pattern();
    for (const Size& size : sizes) {
        SCOPED_TRACE("window " + std::to_string(size.w) + "x" + std::to_string(size.h));
        if (xdisplay::geometry(id).w != size.w || xdisplay::geometry(id).h != size.h) resize(size.w, size.h);
        EXPECT_EQ(sdltest::wait_for_picture(id), "");

        sdltest::Expected e = sdltest::expected_layout(size.w, size.h);
        std::vector<Click> clicks = {{size.w / 2, size.h / 2}, {1, 1},     {size.w - 1, size.h - 1},
                                     {size.w / 3, size.h / 4}, {e.x, e.y}, {e.x + e.w - 1, e.y + e.h - 1}};
        if (e.whole) clicks.push_back({e.x + 319 * e.whole + e.whole - 1, e.y + 250 * e.whole});
        for (const Click& c : clicks) {
            int want_x = sdltest::expected_screen_x(e, c.x), want_y = sdltest::expected_screen_y(e, c.y);
            int x = -1, y = -1;
            ASSERT_EQ(sdltest::click_and_read(id, c.x, c.y, x, y), "");
            EXPECT_EQ(x, want_x) << "click at window pixel (" << c.x << "," << c.y << ")";
            EXPECT_EQ(y, want_y) << "click at window pixel (" << c.x << "," << c.y << ")";
        }
    }
}

// Below 1x a line of the game's 8 x 8 text keeps every stroke: each screen
// column the text lights shows in some window column, where nearest-
// neighbour shrinking dropped whole columns ("hule lu slarl al:").
TEST_F(Window, TextStaysReadableBelowOneToOne) {
    const int sizes[][2] = {{400, 300}, {480, 360}, {560, 420}, {320, 240}};
    const char* line = "hole to start at: 4";
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");  // the open window's; a black screen, white 8 x 8 text
    ASSERT_EQ(graphresult(), GRAPHICS_OK);
    outtextxy(0, 115, line);
    pc::mark_changed();
    const int text_w = textwidth(line);
    for (const auto& size : sizes) {
        SCOPED_TRACE("window " + std::to_string(size[0]) + "x" + std::to_string(size[1]));
        resize(size[0], size[1]);
        ASSERT_EQ(sdltest::wait_for_picture(id), "");
        xdisplay::Geometry g = xdisplay::geometry(id);
        sdltest::Expected e = sdltest::expected_layout(g.w, g.h);
        xdisplay::Screenshot shot;
        ASSERT_TRUE(xdisplay::screenshot(shot));
        // The brightest window pixel of each window column over the text's rows.
        double k = double(e.w) / 640;
        std::vector<int> brightest(static_cast<size_t>(e.w), 0);
        for (int wy = static_cast<int>(115 * k); wy <= static_cast<int>(123 * k) + 1; wy++)
            for (int wx = 0; wx < e.w; wx++)
                brightest[static_cast<size_t>(wx)] =
                    std::max(brightest[static_cast<size_t>(wx)],
                             static_cast<int>(shot.at(g.x + e.x + wx, g.y + e.y + wy) & 0xFF));
        for (int x = 0; x < text_w; x++) {
            bool lit = false;
            for (int y = 115; y < 123; y++) lit = lit || pc::video.pixels[y][x] != 0;
            if (!lit) continue;
            // The window columns over screen column x; one of them shows at
            // least the share of white a one-pixel stroke has there.
            int w0 = static_cast<int>(x * k), w1 = std::min(e.w - 1, static_cast<int>((x + 1) * k));
            int best = 0;
            for (int wx = w0; wx <= w1; wx++) best = std::max(best, brightest[static_cast<size_t>(wx)]);
            EXPECT_GE(best, static_cast<int>(255 * k / 2) - 2)
                << "screen column " << x << " of the text is lost";
        }
    }
}

TEST_F(Window, OtherButtonsGiveTheirOwnBits) {
    mouse m;
    const struct {
        int x_button, bits;
    } cases[] = {{3, pc::BUTTON_RIGHT}, {2, pc::BUTTON_MIDDLE}, {1, pc::BUTTON_LEFT}};
    for (auto c : cases) {
        poll_for(50);  // reading the mouse before the click is made
        std::future<bool> sent = xdisplay::xdotool_async("mousemove --window " + std::to_string(id) +
                                                         " 100 100 click " + std::to_string(c.x_button));
        int seen = 0;
        EXPECT_TRUE(poll_until([&] { return (seen = m.button()) != 0; }, 3000));
        ASSERT_TRUE(sent.get());
        EXPECT_EQ(seen, c.bits) << "X button " << c.x_button;
        EXPECT_TRUE(poll_until([&] { return m.button() == 0; }, 3000));
    }
}

// What getch returns for keys sent with xdotool, with our Num Lock bit on
// or off; the host's own Num Lock stays off unless a case presses it.
TEST_F(Window, KeysReachTheKeyboardBufferAsThePcWouldQueueThem) {
    focus();
    const struct {
        const char* xdotool;
        bool numlock;
        std::vector<int> getch;
    } cases[] = {
        {"type --delay 40 'aZ1!~ q'", false, {'a', 'Z', '1', '!', '~', ' ', 'q'}},
        {"key Return Escape BackSpace Tab", false, {13, 27, 8, 9}},
        {"key Up Left F1 F10 Delete", false, {0, 0x48, 0, 0x4B, 0, 0x3B, 0, 0x44, 0, 0x53}},
        {"key ctrl+c ctrl+z", false, {3, 26}},
        // The keypad: our Num Lock bit decides between digits and cursor keys.
        {"key KP_Up KP_Home KP_Prior KP_Delete", true, {'8', '7', '9', '.'}},
        {"key KP_Up KP_Home", false, {0, 0x48, 0, 0x47}},
        {"key Up", true, {0, 0x48}},
        // With the host's Num Lock on, X types the digit as text as well:
        // it must not arrive twice, and our bit still decides.
        {"key Num_Lock KP_8 KP_2 Num_Lock", true, {'8', '2'}},
        {"key Num_Lock KP_8 Num_Lock", false, {0, 0x48}},
        {"key KP_Add KP_Enter", true, {'+', 13}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.xdotool) + (c.numlock ? " (our Num Lock on)" : " (our Num Lock off)"));
        pc::key_clear();
        if (c.numlock)
            pc::keyboard.flags |= pc::FLAG_NUM_LOCK;
        else
            pc::keyboard.flags &= static_cast<uint8_t>(~pc::FLAG_NUM_LOCK);
        ASSERT_TRUE(xdisplay::xdotool(c.xdotool));
        size_t keystrokes = 0;
        for (int v : c.getch) keystrokes += v != 0;  // a 0 and its scan code are one keystroke
        poll_until([&] { return pc::keyboard.count >= static_cast<int>(keystrokes); }, 3000);
        poll_for(150);  // anything extra would arrive by now
        std::vector<int> got;
        while (kbhit()) {
            got.push_back(getch());
            if (got.back() == 0) got.push_back(getch());
        }
        EXPECT_EQ(got, c.getch);
    }
}

// Text comes from the layout: under a German layout the key right of T types 'z'.
TEST_F(Window, TypedCharactersFollowTheKeyboardLayout) {
    focus();
    int status = 0;
    xdisplay::run("setxkbmap de 2>&1", &status);
    if (status != 0) GTEST_SKIP() << "setxkbmap cannot switch the layout here";
    poll_for(200);
    pc::key_clear();
    // X key codes 29 and 52: 'y' and 'z' on a US keyboard, swapped on a German one.
    ASSERT_TRUE(xdisplay::xdotool("key 29 52"));
    poll_until([] { return pc::keyboard.count >= 2; }, 3000);
    std::vector<int> got;
    while (kbhit()) got.push_back(getch());
    xdisplay::run("setxkbmap us 2>&1");
    EXPECT_EQ(got, (std::vector<int>{'z', 'y'}));
}

TEST_F(Window, AltEnterAndF11ToggleFullScreenWithoutReachingTheGame) {
    focus();
    const char* keys[] = {"F11", "F11", "alt+Return", "alt+Return"};
    bool want = true;
    for (const char* k : keys) {
        ASSERT_TRUE(xdisplay::xdotool(std::string("key ") + k));
        EXPECT_TRUE(poll_until([&] { return host.fullscreen() == want; }, 3000)) << k;
        want = !want;
    }
    poll_for(150);
    EXPECT_FALSE(kbhit());
}

struct Block {
    int x, y;  // top-left screen pixel of a peg-sized 20 x 40 block
    uint8_t colour;
};

// The first window pixel (at a whole-number scale) around a block, block
// ring included, that does not show video memory, or "".
std::string block_mismatch(const Block& b, unsigned long id) {
    xdisplay::Geometry g = xdisplay::geometry(id);
    sdltest::Expected l = sdltest::expected_layout(g.w, g.h);
    int s = l.whole;
    xdisplay::Screenshot shot;
    if (!xdisplay::screenshot(shot)) return "no screenshot";
    for (int y = b.y - 1; y <= b.y + 40; y++)
        for (int x = b.x - 1; x <= b.x + 20; x++)
            for (int j = 0; j < s; j++)
                for (int i = 0; i < s; i++) {
                    int dx = l.x + x * s + i, dy = l.y + y * s + j;
                    if (shot.at(g.x + dx, g.y + dy) != rgb(pc::video.pixels[y][x]))
                        return "window pixel (" + std::to_string(dx) + "," + std::to_string(dy) +
                               ") of screen pixel (" + std::to_string(x) + "," + std::to_string(y) + ")";
                }
    return "";
}

void draw_blocks(const std::vector<Block>& blocks) {
    for (const Block& b : blocks)
        for (int y = b.y; y < b.y + 40; y++)
            for (int x = b.x; x < b.x + 20; x++) pc::video.pixels[y][x] = b.colour;
    pc::mark_changed();
}

// A frame costs what changed: a blinking peg pushes its own pixels (at 2x,
// 40 x 80 of them), two far apart push two small rectangles rather than
// the box around both, a redraw of the same picture pushes nothing, and
// the screen shows every change where it belongs.
TEST_F(Window, AFramePushesOnlyWhatChanged) {
    draw_pattern();
    ASSERT_EQ(sdltest::wait_for_picture(id), "");
    const struct {
        const char* what;
        std::vector<Block> blocks;
        long pushed;  // 0: no frame at all
    } cases[] = {
        {"one peg", {{100, 300, 4}}, 40 * 80},
        {"the same peg back", {{100, 300, 1}}, 40 * 80},
        {"two pegs far apart", {{60, 40, 14}, {540, 400, 14}}, 2 * 40 * 80},
        {"the same picture drawn again", {{60, 40, 14}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int before = host.stats().presents;
        draw_blocks(c.blocks);
        poll_until([&] { return host.stats().presents > before; }, c.pushed ? 3000 : 200);
        if (c.pushed == 0) {
            EXPECT_EQ(host.stats().presents, before);
            continue;
        }
        ASSERT_EQ(host.stats().presents, before + 1);
        EXPECT_EQ(host.stats().pixels_pushed, c.pushed);
        for (const Block& b : c.blocks) {
            std::string why;
            poll_until([&] { return (why = block_mismatch(b, id)).empty(); }, 3000);
            EXPECT_EQ(why, "");
        }
    }
    // Between whole scales the peg's rectangle takes in the window pixels
    // that blend its edges, and the screen shows it where the full picture would.
    resize(1000, 700);
    sdltest::Expected l = sdltest::expected_layout(1000, 700);
    double k = double(l.w) / 640;
    int before = host.stats().presents;
    draw_blocks({{100, 300, 13}});
    ASSERT_TRUE(poll_until([&] { return host.stats().presents > before; }, 3000));
    EXPECT_LE(host.stats().pixels_pushed, (20 * k + 2) * (40 * k + 2));
    EXPECT_EQ(sdltest::wait_for_picture(id), "");
}

// Drawing at every poll shows at most one frame per display refresh, and a
// change drawn just after a frame is still shown while the program waits.
TEST_F(Window, PacesFramesToTheRefreshAndShowsTheLastChange) {
    draw_pattern();
    poll_for(100);
    int before = host.stats().presents;
    uint64_t start = sdl::SdlHost::micros();
    int i = 0;
    poll_until(
        [&] {
            pc::video.pixels[240][i % 640] = static_cast<uint8_t>(i & 15);
            i++;
            pc::mark_changed();
            return false;
        },
        500);
    double seconds = (sdl::SdlHost::micros() - start) / 1e6;
    int frames = host.stats().presents - before;
    EXPECT_GT(frames, 0);
    EXPECT_LE(frames, seconds * host.refresh_hz() + 2) << "at " << host.refresh_hz() << " Hz";

    draw_pattern();
    poll_until([&] { return !pc::video.changed; }, 1000);
    // Just after a frame: this change is too soon for the next one, so it
    // has to be shown during the delay.
    for (int y = 100; y < 108; y++)
        for (int x = 100; x < 108; x++) pc::video.pixels[y][x] = 13;
    pc::mark_changed();
    delay(100);
    EXPECT_FALSE(pc::video.changed);
    xdisplay::Geometry g = xdisplay::geometry(id);
    uint32_t seen = 0;
    poll_until(
        [&] {
            xdisplay::Screenshot shot;
            return xdisplay::screenshot(shot) && (seen = shot.at(g.x + 2 * 104, g.y + 2 * 104)) == rgb(13);
        },
        3000);
    EXPECT_EQ(seen, rgb(13));
}

// A window the desktop does not show (unmapped, as minimising does) is given
// no frames while the picture changes; shown again, it gets the picture as
// it is now.
TEST_F(Window, AHiddenWindowGetsNoFramesAndThePictureOnceShown) {
    draw_pattern();
    ASSERT_EQ(sdltest::wait_for_picture(id), "");
    const std::string window = std::to_string(id);
    ASSERT_TRUE(xdisplay::xdotool("windowunmap --sync " + window));
    poll_for(100);
    int before = host.stats().presents;
    for (uint8_t colour : {4, 14, 13}) {
        draw_blocks({{100, 300, colour}});
        poll_for(100);
    }
    EXPECT_EQ(host.stats().presents, before) << "frames for a window nobody sees";
    ASSERT_TRUE(xdisplay::xdotool("windowmap --sync " + window));
    ASSERT_TRUE(poll_until([&] { return host.stats().presents > before; }, 3000)) << "no frame once shown";
    std::string why;
    poll_until([&] { return (why = block_mismatch({100, 300, 13}, id)).empty(); }, 3000);
    EXPECT_EQ(why, "");
}

}  // namespace
