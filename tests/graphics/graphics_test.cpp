// Graphics set-up, settings and shapes, checked by reading video memory back.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <utility>

#include "graphics/graphics.h"
#include "platform/host.h"
#include "platform/pc.h"
#include "platform/script/script_host.h"
#include "probe.h"

using probe::at;

namespace {

class Graphics : public ::testing::Test {
   protected:
    void SetUp() override { probe::fresh(); }
};

// --- Set-up, teardown and error texts ---

TEST(GraphicsSetup, NoDisplayFailsRegistrationAndKeepsTheHostsReason) {
    script::ScriptHost host;
    host.fail_open = true;
    host.fail_reason = "no display found (DISPLAY is not set)";
    int code = 0;
    script::run(host, [&] { code = registerbgidriver(&vga_driver); });
    EXPECT_EQ(code, GRAPHICS_NO_DISPLAY);
    EXPECT_LT(code, 0);
    EXPECT_STREQ(grapherrormsg(code),
                 "Graphics hardware not detected: no display found (DISPLAY is not set)");
}

TEST(GraphicsSetup, RegisterOpensTheDisplayInitgraphSetsUpClosegraphClosesIt) {
    script::ScriptHost host;
    bool open_after_register = false, open_after_close = true;
    int code = -1, driver = VGA_DRIVER, mode = VGA_640x480;
    script::run(host, [&] {
        host::close();  // the run opened it; the program's own opening is under test
        EXPECT_EQ(registerbgifont(&bold_font), FONT_BOLD);
        EXPECT_FALSE(host.was_opened());  // the font alone opens nothing
        code = registerbgidriver(&vga_driver);
        open_after_register = host.was_opened();
        setcolor(4);
        putpixel(5, 5, 9);
        initgraph(&driver, &mode, "");
        EXPECT_EQ(graphresult(), GRAPHICS_OK);
        EXPECT_EQ(getcolor(), 15);     // initgraph starts from the defaults
        EXPECT_EQ(getpixel(5, 5), 0);  // on a clear screen
        closegraph();
        open_after_close = host.was_opened();
    });
    EXPECT_GE(code, 0);
    EXPECT_TRUE(open_after_register);
    EXPECT_EQ(driver, VGA_DRIVER);
    EXPECT_EQ(mode, VGA_640x480);
    EXPECT_FALSE(open_after_close);
}

TEST(GraphicsSetup, BadArgumentsGiveErrorCodes) {
    script::ScriptHost host;
    script::run(host, [&] {
        EXPECT_EQ(registerbgidriver(nullptr), GRAPHICS_BAD_DRIVER);
        stroked_font other{"other"};
        EXPECT_EQ(registerbgifont(&other), GRAPHICS_BAD_FONT);
        int driver = VGA_DRIVER, mode = 7;
        initgraph(&driver, &mode, "");
        EXPECT_EQ(driver, GRAPHICS_BAD_MODE);
        EXPECT_EQ(graphresult(), GRAPHICS_BAD_MODE);
        EXPECT_EQ(graphresult(), GRAPHICS_OK);  // reading the result clears it
        driver = 3;
        initgraph(&driver, &mode, "");
        EXPECT_EQ(driver, GRAPHICS_BAD_DRIVER);
    });
}

TEST(GraphicsSetup, EveryErrorCodeHasItsOwnReadableText) {
    const int codes[] = {GRAPHICS_OK,       GRAPHICS_NOT_OPEN, GRAPHICS_NO_DISPLAY, GRAPHICS_BAD_DRIVER,
                         GRAPHICS_BAD_FONT, GRAPHICS_BAD_MODE, GRAPHICS_ERROR};
    std::string seen[std::size(codes)];
    for (size_t i = 0; i < std::size(codes); i++) {
        seen[i] = grapherrormsg(codes[i]);
        EXPECT_GT(seen[i].size(), 5u) << codes[i];
        for (size_t j = 0; j < i; j++) EXPECT_NE(seen[i], seen[j]) << codes[i] << " and " << codes[j];
    }
    EXPECT_NE(std::string(grapherrormsg(-99)).find("-99"), std::string::npos);
    EXPECT_NE(std::string(grapherrormsg(GRAPHICS_NO_DISPLAY)).find("Graphics hardware not detected"),
              std::string::npos);
}

TEST(GraphicsSetup, ScreenGeometry) {
    EXPECT_EQ(getmaxx(), 639);
    EXPECT_EQ(getmaxy(), 479);
    EXPECT_EQ(getmaxcolor(), 15);
    EXPECT_EQ(getgraphmode(), VGA_640x480);
}

// --- Settings ---

TEST_F(Graphics, SetgraphmodeClearsTheScreenAndResetsEverySetting) {
    setcolor(4);
    setfillstyle(FILL_SOLID, 2);
    setlinestyle(LINE_SOLID, 0xFFFF, 3);
    settextstyle(FONT_BOLD, TEXT_HORIZONTAL, 3);
    settextjustify(JUSTIFY_RIGHT, JUSTIFY_BOTTOM);
    moveto(100, 100);
    fillellipse(320, 240, 50, 50);

    setgraphmode(getgraphmode());
    EXPECT_EQ(probe::count(0), pc::SCREEN_W * pc::SCREEN_H);
    EXPECT_EQ(getcolor(), 15);
    EXPECT_EQ(getx(), 0);
    EXPECT_EQ(gety(), 0);

    fillellipse(100, 100, 10, 10);  // fill solid 15, outline 15
    EXPECT_EQ(at(100, 100), 15);
    EXPECT_EQ(at(110, 100), 15);
    line(0, 300, 20, 300);  // normal width: one pixel high
    EXPECT_EQ(at(10, 300), 15);
    EXPECT_EQ(at(10, 299), 0);
    EXPECT_EQ(at(10, 301), 0);
    EXPECT_EQ(textheight("A"), 8);  // default font, size 1
    probe::fresh();
    outtextxy(100, 100, "W");  // left, top: the glyph's cell is 100..107 both ways
    probe::Bounds b = probe::ink();
    EXPECT_GE(b.left, 100);
    EXPECT_LE(b.right, 107);
    EXPECT_GE(b.top, 100);
    EXPECT_LE(b.bottom, 107);
}

TEST_F(Graphics, SettingsStayUntilChanged) {
    setcolor(4);
    setfillstyle(FILL_SOLID, 2);
    int tri[] = {10, 10, 60, 10, 10, 60};
    fillpoly(3, tri);
    fillellipse(200, 200, 10, 10);
    EXPECT_EQ(at(20, 20), 2);
    EXPECT_EQ(at(200, 200), 2);
    EXPECT_EQ(at(210, 200), 4);
    EXPECT_EQ(getcolor(), 4);
}

TEST_F(Graphics, CleardeviceClearsAndMovesHomeButKeepsSettings) {
    setcolor(12);
    bar3d(10, 10, 100, 100, 4, 1);
    moveto(50, 60);
    cleardevice();
    EXPECT_EQ(probe::count(0), pc::SCREEN_W * pc::SCREEN_H);
    EXPECT_EQ(getx(), 0);
    EXPECT_EQ(gety(), 0);
    EXPECT_EQ(getcolor(), 12);
}

TEST_F(Graphics, ColoursKeepTheirLowFourBits) {
    setcolor(20);
    EXPECT_EQ(getcolor(), 4);
    putpixel(3, 3, 31);
    EXPECT_EQ(getpixel(3, 3), 15);
}

// --- Shapes ---

TEST_F(Graphics, FillpolyFillsInTheFillColourAndOutlinesInTheDrawingColour) {
    setcolor(15);
    setfillstyle(FILL_SOLID, 1);
    int poly[] = {319, 20, 639, 479, 0, 479};  // the board's triangle
    fillpoly(3, poly);
    EXPECT_EQ(at(319, 250), 1);  // inside
    EXPECT_EQ(at(319, 20), 15);  // corners
    EXPECT_EQ(at(639, 479), 15);
    EXPECT_EQ(at(0, 479), 15);
    EXPECT_EQ(at(319, 479), 15);  // the closing edge, back to the first point
    EXPECT_EQ(at(479, 250), 15);  // on the right edge (x = 319 + 320 * 230 / 459)
    EXPECT_EQ(at(100, 100), 0);   // outside
    EXPECT_EQ(at(600, 100), 0);
    // No fill pixel outside the outline: every row has its white ends.
    for (int y = 21; y < 479; y++) {
        int x = 0;
        while (x < 640 && at(x, y) == 0) x++;
        ASSERT_EQ(at(x, y), 15) << "row " << y;
    }
}

TEST_F(Graphics, FillpolyOfAPegBodyIsOneColourWhenFillAndOutlineAgree) {
    setcolor(13);
    setfillstyle(FILL_SOLID, 13);
    int body[] = {319, 50, 327, 20, 311, 20};
    fillpoly(3, body);
    probe::Bounds b = probe::ink();
    EXPECT_EQ(b, (probe::Bounds{311, 20, 327, 50}));
    EXPECT_EQ(probe::count(13), pc::SCREEN_W * pc::SCREEN_H - probe::count(0));
    EXPECT_EQ(at(319, 30), 13);
}

TEST_F(Graphics, FillpolyRejectsBadArguments) {
    int two[] = {1, 1, 9, 9};
    fillpoly(1, two);
    EXPECT_EQ(graphresult(), GRAPHICS_ERROR);
    fillpoly(3, nullptr);
    EXPECT_EQ(graphresult(), GRAPHICS_ERROR);
    EXPECT_EQ(probe::count(0), pc::SCREEN_W * pc::SCREEN_H);
}

struct EllipseCase {
    int x, y, rx, ry;
};

void PrintTo(const EllipseCase& c, std::ostream* os) {
    *os << "centre (" << c.x << ", " << c.y << "), radii " << c.rx << " and " << c.ry;
}

class Ellipses : public Graphics, public ::testing::WithParamInterface<EllipseCase> {};

TEST_P(Ellipses, FilledInsideOutlinedAlongAClosedEdge) {
    const EllipseCase c = GetParam();
    setcolor(4);
    setfillstyle(FILL_SOLID, 14);
    fillellipse(c.x, c.y, c.rx, c.ry);
    EXPECT_EQ(at(c.x, c.y), c.rx > 0 && c.ry > 0 ? 14 : 4);  // a point is all outline
    EXPECT_EQ(at(c.x - c.rx, c.y), 4);                       // the four extremes are on the outline
    EXPECT_EQ(at(c.x + c.rx, c.y), 4);
    EXPECT_EQ(at(c.x, c.y - c.ry), 4);
    EXPECT_EQ(at(c.x, c.y + c.ry), 4);
    EXPECT_EQ(probe::ink(), (probe::Bounds{c.x - c.rx, c.y - c.ry, c.x + c.rx, c.y + c.ry}));
    // Closed: no fill pixel touches the background; symmetric about the centre.
    for (int y = c.y - c.ry; y <= c.y + c.ry; y++) {
        for (int x = c.x - c.rx; x <= c.x + c.rx; x++) {
            ASSERT_EQ(at(x, y), at(2 * c.x - x, 2 * c.y - y)) << x << "," << y;
            if (at(x, y) != 14) continue;
            ASSERT_NE(at(x - 1, y), 0);
            ASSERT_NE(at(x + 1, y), 0);
            ASSERT_NE(at(x, y - 1), 0);
            ASSERT_NE(at(x, y + 1), 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, Ellipses,
                         ::testing::Values(EllipseCase{319, 50, 10, 10},   // a hole
                                           EllipseCase{319, 17, 10, 4},    // a peg's head
                                           EllipseCase{200, 200, 60, 25},  // wide
                                           EllipseCase{200, 200, 3, 40},   // tall
                                           EllipseCase{50, 50, 0, 0}));    // one pixel

struct BarCase {
    int left, top, right, bottom;
};

void PrintTo(const BarCase& c, std::ostream* os) {
    *os << "(" << c.left << ", " << c.top << ") to (" << c.right << ", " << c.bottom << ")";
}

class Bars : public Graphics, public ::testing::WithParamInterface<BarCase> {};

TEST_P(Bars, FrontFaceFilledAndOutlinedDepthUpAndRight) {
    const BarCase c = GetParam();
    const int l = 348, t = 22, r = 450, b = 54;  // the Undo button, whatever corner order
    setcolor(9);
    setfillstyle(FILL_SOLID, 15);
    bar3d(c.left, c.top, c.right, c.bottom, 4, 1);
    EXPECT_EQ(at((l + r) / 2, (t + b) / 2), 15);  // face
    EXPECT_EQ(at(l, (t + b) / 2), 9);             // front outline
    EXPECT_EQ(at(r, (t + b) / 2), 9);
    EXPECT_EQ(at((l + r) / 2, t), 9);
    EXPECT_EQ(at((l + r) / 2, b), 9);
    EXPECT_EQ(at(r + 4, (t + b) / 2), 9);  // side, 4 to the right
    EXPECT_EQ(at(r + 2, (t + b) / 2), 0);  // not filled
    EXPECT_EQ(at((l + r) / 2, t - 4), 9);  // top, 4 up
    EXPECT_EQ(at(r + 2, t - 2), 9);        // the corner slants up and right
    EXPECT_EQ(at(r + 2, b - 2), 9);
    EXPECT_EQ(at(l + 2, t - 2), 9);
    EXPECT_EQ(probe::ink(), (probe::Bounds{l, t - 4, r + 4, b}));
}

INSTANTIATE_TEST_SUITE_P(Shapes, Bars,
                         ::testing::Values(BarCase{348, 22, 450, 54}, BarCase{450, 54, 348, 22},
                                           BarCase{450, 22, 348, 54}, BarCase{348, 54, 450, 22}));

TEST_F(Graphics, Bar3dFourTimesGivesASolidBevelAndNoTopWithoutTheFlag) {
    setcolor(4);
    for (int depth = 1; depth <= 4; depth++) bar3d(119, 339, 519, 409, depth, 1);
    for (int d = 1; d <= 4; d++) {
        EXPECT_EQ(at(519 + d, 374), 4) << d;  // side strip
        EXPECT_EQ(at(319, 339 - d), 4) << d;  // top strip
    }
    probe::fresh();
    setcolor(4);
    bar3d(100, 100, 200, 150, 4, 0);
    EXPECT_EQ(at(150, 96), 0);
    EXPECT_EQ(at(204, 120), 4);
}

TEST_F(Graphics, LinesInTheDrawingColour) {
    setcolor(9);
    line(369, 269, 369, 209);  // a dialog separator, drawn upwards
    for (int y = 209; y <= 269; y++) ASSERT_EQ(at(369, y), 9);
    EXPECT_EQ(probe::count(9), 61);
    line(10, 10, 50, 30);
    EXPECT_EQ(at(10, 10), 9);
    EXPECT_EQ(at(50, 30), 9);
    EXPECT_EQ(at(30, 20), 9);
    setlinestyle(LINE_SOLID, 0xFFFF, 3);
    line(100, 400, 200, 400);
    EXPECT_EQ(at(150, 399), 9);
    EXPECT_EQ(at(150, 401), 9);
}

TEST_F(Graphics, DrawingMarksVideoMemoryChanged) {
    pc::video.changed = false;
    line(-50, -50, -10, -10);  // entirely off the screen: nothing to show
    EXPECT_FALSE(pc::video.changed);
    line(0, 0, 5, 5);
    EXPECT_TRUE(pc::video.changed);
}

// --- Clipping: nothing is written outside video memory, whatever the
// coordinates (the sanitizer build turns a stray write into a failure),
// and what lies on the screen is still drawn. ---

TEST_F(Graphics, ShapesAcrossTheEdgesAreClipped) {
    setcolor(14);
    setfillstyle(FILL_SOLID, 2);
    line(-100, 10, 800, 10);
    EXPECT_EQ(at(0, 10), 14);
    EXPECT_EQ(at(639, 10), 14);
    fillellipse(639, 479, 50, 50);
    EXPECT_EQ(at(639, 479), 2);
    EXPECT_EQ(at(639, 429), 14);
    int poly[] = {-300, -300, 900, 240, -300, 780};
    fillpoly(3, poly);
    EXPECT_EQ(at(0, 240), 2);
    EXPECT_EQ(at(0, 0), 2);
    bar3d(-10, -10, 700, 500, 4, 1);
    EXPECT_EQ(probe::count(2), pc::SCREEN_W * pc::SCREEN_H);
}

TEST_F(Graphics, ExtremeCoordinatesNeitherCrashNorWriteStrayPixels) {
    const int big = INT_MAX, small = INT_MIN;
    setfillstyle(FILL_SOLID, 3);
    settextstyle(FONT_BOLD, TEXT_HORIZONTAL, 3);
    // Wholly off the screen, however far out: no pixel changes (a position
    // that wrapped around a row, or around the ends of int, would land on it).
    const std::pair<const char*, void (*)()> off_screen[] = {
        {"a pixel left of a row", [] { putpixel(-1, 5, 5); }},
        {"a pixel right of a row", [] { putpixel(640, 5, 5); }},
        {"a pixel below the last row", [] { putpixel(0, 480, 5); }},
        {"a disc far up and left", [] { fillellipse(INT_MIN, INT_MIN, 5, 5); }},
        {"a box at the far corner", [] { bar3d(INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, 1); }},
        {"a line at the far corner", [] { line(INT_MAX, INT_MAX, INT_MAX - 1, INT_MAX); }},
        {"a text at the far corner", [] { outtextxy(INT_MAX, INT_MAX, "Zarnel Game"); }},
        {"a text at the near corner", [] { outtextxy(INT_MIN, INT_MIN, "Zarnel Game"); }},
    };
    static pc::Video before;
    for (const auto& [name, draw] : off_screen) {
        std::memcpy(&before, &pc::video, sizeof before);
        draw();
        EXPECT_EQ(std::memcmp(&before, &pc::video, sizeof before), 0) << name;
    }
    // Reaching the screen from the ends of int: drawn without a crash (the
    // sanitizer build also fails any write outside video memory).
    int polys[][6] = {
        {small, small, big, big, small, big}, {big, big, big, small, small, 0}, {0, 0, big, 0, 0, 1}};
    for (auto& p : polys) fillpoly(3, p);
    fillellipse(320, 240, big, big);
    fillellipse(320, 240, -20, -10);  // negative radii are taken as their size
    bar3d(small, small, big, big, big, 1);
    line(small, small, big, big);
    line(small, 240, big, 240);
    outtextxy(-20, -20, "Zarnel Game");
    moveto(big - 10, 0);
    outtext("Zarnel Game");
    EXPECT_EQ(getx(), big);  // the position stops at the largest coordinate
    settextstyle(FONT_DEFAULT, TEXT_HORIZONTAL, 10);
    outtextxy(635, 475, "Zarnel");
}

// Where an operation may write: a rectangle in 64-bit coordinates, so that
// shapes near the ends of int have bounds too.
struct Reach {
    long long left, top, right, bottom;
};

Reach around(std::initializer_list<long long> xs, std::initializer_list<long long> ys, long long margin = 0) {
    return Reach{std::min(xs) - margin, std::min(ys) - margin, std::max(xs) + margin, std::max(ys) + margin};
}

// The pixels that differ from before, as a rectangle (empty if none).
probe::Bounds changed_since(const pc::Video& before) {
    probe::Bounds b;
    for (int y = 0; y < pc::SCREEN_H; y++) {
        if (std::memcmp(before.pixels[y], pc::video.pixels[y], pc::SCREEN_W) == 0) continue;
        for (int x = 0; x < pc::SCREEN_W; x++) {
            if (before.pixels[y][x] == pc::video.pixels[y][x]) continue;
            b.left = std::min(b.left, x);
            b.right = std::max(b.right, x);
            b.top = std::min(b.top, y);
            b.bottom = std::max(b.bottom, y);
        }
    }
    return b;
}

// Many shapes and texts at coordinates from near the screen to the ends of
// int. Each one changes only pixels within its own reach (its corners, its
// radii, its depth, its text's extent around the reference point); under
// the sanitizers, any write outside video memory fails the run as well.
TEST_F(Graphics, RandomShapesAndTextsAnywhere) {
    std::mt19937 rng(20240611);
    auto coord = [&] {
        switch (rng() % 4) {
            case 0: return static_cast<int>(rng() % 800) - 80;
            case 1: return static_cast<int>(rng() % 4000000) - 2000000;
            case 2:
                return static_cast<int>(rng() % 2) ? INT_MAX - static_cast<int>(rng() % 700)
                                                   : INT_MIN + static_cast<int>(rng() % 700);
            default: return static_cast<int>(rng());
        }
    };
    const char* texts[] = {"[S]olve", "You're pretty smart!", "\x7f\xff~", ""};
    static pc::Video before;
    int checked = 0;
    for (int i = 0; i < 3000; i++) {
        setcolor(static_cast<int>(rng()));
        setfillstyle(static_cast<int>(rng() % 3), static_cast<int>(rng() % 16));
        int pts[12];
        for (int& p : pts) p = coord();
        std::memcpy(&before, &pc::video, sizeof before);
        Reach reach{};
        const char* what = "";
        switch (rng() % 6) {
            case 0:
                line(pts[0], pts[1], pts[2], pts[3]);
                reach = around({pts[0], pts[2]}, {pts[1], pts[3]});
                what = "line";
                break;
            case 1: {
                int n = 3 + static_cast<int>(rng() % 4);
                fillpoly(n, pts);
                reach = around({pts[0]}, {pts[1]});
                for (int k = 1; k < n; k++)
                    reach = around({reach.left, reach.right, pts[2 * k]},
                                   {reach.top, reach.bottom, pts[2 * k + 1]});
                what = "fillpoly";
                break;
            }
            case 2: {
                long long rx = std::llabs(pts[2] % 5000), ry = std::llabs(pts[3] % 5000);
                fillellipse(pts[0], pts[1], pts[2] % 5000, pts[3] % 5000);
                reach = around({pts[0] - rx, pts[0] + rx}, {pts[1] - ry, pts[1] + ry});
                what = "fillellipse";
                break;
            }
            case 3: {
                long long depth = std::llabs(pts[4] % 100);
                bar3d(pts[0], pts[1], pts[2], pts[3], pts[4] % 100, static_cast<int>(rng() % 2));
                reach = around({pts[0], pts[2]}, {pts[1], pts[3]}, depth);
                what = "bar3d";
                break;
            }
            case 4:
                putpixel(pts[0], pts[1], pts[2]);
                reach = around({pts[0]}, {pts[1]});
                what = "putpixel";
                break;
            default: {
                settextstyle(rng() % 2 ? FONT_BOLD : FONT_DEFAULT, TEXT_HORIZONTAL,
                             1 + static_cast<int>(rng() % 10));
                settextjustify(static_cast<int>(rng() % 3), static_cast<int>(rng() % 3));
                const char* text = texts[rng() % 4];
                long long x = pts[0], y = pts[1];
                if (rng() % 2) {
                    outtextxy(pts[0], pts[1], text);
                } else {
                    moveto(pts[0], pts[1]);
                    outtext(text);
                }
                // Whatever the justification, the text lies within its width
                // and height of the reference point, give or take a glyph's
                // overhang of one more height.
                long long w = textwidth(text), h = textheight(text);
                reach = around({x - w, x + w}, {y - h, y + h}, h);
                what = "text";
            }
        }
        const probe::Bounds got = changed_since(before);
        if (got.empty()) continue;
        checked++;
        ASSERT_TRUE(reach.left <= got.left && got.right <= reach.right && reach.top <= got.top &&
                    got.bottom <= reach.bottom)
            << what << " #" << i << " changed x " << got.left << ".." << got.right << ", y " << got.top
            << ".." << got.bottom << " outside its reach x " << reach.left << ".." << reach.right << ", y "
            << reach.top << ".." << reach.bottom;
    }
    EXPECT_GT(checked, 100);  // enough of them land on the screen to mean something
    graphresult();
}

}  // namespace
