// Start-up: the title screen, and the failure path of a machine without a
// display, run as the real program.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/game_internal.h"
#include "tests/game/game_script.h"

using namespace game_test;

namespace {

TEST(StartUp, ShowsTheTitleForFourSecondsWithTheScreenGeometry) {
    script::ScriptHost h;
    EXPECT_EQ(script::run(h, start_up), script::Outcome::Returned);
    EXPECT_EQ(maxx, 639);
    EXPECT_EQ(maxy, 479);
    EXPECT_EQ(midx, 319);
    EXPECT_EQ(midy, 239);
    EXPECT_GE(h.clock(), 4000u);
    EXPECT_LT(h.clock(), 4100u);
    // "Zarnel Game" in white, centred on (319, 119), and nothing else.
    int white = screen_test::count_in(0, 0, 639, 479, WHITE);
    int title = screen_test::count_in(midx - 200, midy - 150, midx + 200, midy - 90, WHITE);
    EXPECT_GT(title, 500);
    EXPECT_EQ(white, title);
    int left = 639, right = 0;
    for (int y = midy - 150; y <= midy - 90; y++)
        for (int x = 0; x < 640; x++)
            if (pixel(x, y) == WHITE) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_NEAR((left + right) / 2, midx, 4);
}

// Runs a shell command and returns its standard output and exit status.
std::string run_process(const std::string& command, int& status) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int rc = pclose(p);
    status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

TEST(StartUp, WithoutADisplayThePlayerIsToldWhyAndTheProgramExitsWithStatusOne) {
    int status = 0;
    std::string out = run_process(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " ZARNEL_PROGRAM " < /dev/null 2>/dev/null", status);
    EXPECT_EQ(status, 1);
    const std::string first = "Graphics error: ";
    ASSERT_EQ(out.compare(0, first.size(), first), 0) << out;
    size_t line_end = out.find('\n');
    ASSERT_NE(line_end, std::string::npos) << out;
    EXPECT_NE(out.substr(0, line_end).find("display"), std::string::npos) << "says what is missing: " << out;
    EXPECT_EQ(out.substr(line_end + 1), "Press any key to halt:");
}

}  // namespace
