// How a run with the real window begins and ends: closing the window at a
// polling wait or in a long delay ends the run cleanly, and without a
// display the window does not open and says why.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "platform/host.h"
#include "platform/sdl/sdl_host.h"
#include "sdl_test_support.h"
#include "services/conio.h"
#include "services/mouse.h"
#include "x_display.h"

namespace {

bool closed_seen;
bool entry_finished;
std::string failure;

// Opens the window and has it asked to close, as a click on its close button would.
bool open_and_ask_to_close() {
    std::string why;
    if (!host::open(why)) {
        failure = "the window did not open: " + why;
        return false;
    }
    unsigned long id = sdltest::wait_for_window();
    if (!id) {
        failure = "no visible window";
        return false;
    }
    int status = 0;
    xdisplay::run(std::string(CLOSE_WINDOW_TOOL) + " " + std::to_string(id), &status);
    if (status != 0) failure = "close_window failed";
    return status == 0;
}

// A game wait: kbhit, then the button, for at most 20 seconds.
void entry_polling() {
    if (!open_and_ask_to_close()) return;
    sdltest::poll_for(20000);
    entry_finished = true;
}

// The title screen's long delay.
void entry_in_delay() {
    if (!open_and_ask_to_close()) return;
    delay(20000);
    entry_finished = true;
}

// Winding down after the close still polls and delays; that must not throw again.
void on_closed() {
    kbhit();
    delay(10);
    mouse m;
    m.hide();
    closed_seen = true;
}

void expect_clean_end(void (*entry)()) {
    closed_seen = entry_finished = false;
    failure.clear();
    sdl::SdlHost h;
    uint64_t start = sdl::SdlHost::micros();
    EXPECT_EQ(sdl::run_program(h, entry, on_closed), 0);
    ASSERT_EQ(failure, "");
    EXPECT_TRUE(closed_seen);
    EXPECT_FALSE(entry_finished) << "the run went on for " << (sdl::SdlHost::micros() - start) / 1000
                                 << " ms after the close";
    EXPECT_FALSE(host::is_open());
    EXPECT_EQ(xdisplay::find_window("Zarnel Game"), 0u);
}

TEST(Closing, EndsARunWaitingForInput) { expect_clean_end(entry_polling); }

TEST(Closing, EndsARunInALongDelay) { expect_clean_end(entry_in_delay); }

// Standard error while fn runs, read back from a temporary file.
std::string stderr_of(const std::function<void()>& fn) {
    std::fflush(stderr);
    FILE* capture = std::tmpfile();
    int saved = dup(STDERR_FILENO);
    dup2(fileno(capture), STDERR_FILENO);
    fn();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::string text;
    std::rewind(capture);
    for (int c; (c = std::fgetc(capture)) != EOF;) text += static_cast<char>(c);
    std::fclose(capture);
    return text;
}

// Without DISPLAY (or with one that cannot be reached) SDL would settle on
// its invisible driver; the host refuses and says what is missing, and only
// that: no other display is probed, so nothing else reaches the terminal
// (libwayland complains there when XDG_RUNTIME_DIR is not set).
TEST(NoDisplay, OpenFailsWithAReadableReasonAndNothingElse) {
    const struct {
        const char* display;  // nullptr: unset
        const char* reason;
    } cases[] = {
        {nullptr, "no display found (DISPLAY and WAYLAND_DISPLAY are not set)"},
        {":97", "no display found (cannot open DISPLAY :97)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display ? c.display : "DISPLAY unset");
        sdltest::EnvGuard env({"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", sdl::DRIVER_VARIABLE});
        env.unset("WAYLAND_DISPLAY");
        env.unset("XDG_RUNTIME_DIR");
        env.unset(sdl::DRIVER_VARIABLE);
        if (c.display)
            env.set("DISPLAY", c.display);
        else
            env.unset("DISPLAY");
        sdl::SdlHost h;
        std::string why;
        bool opened = true;
        EXPECT_EQ(stderr_of([&] { opened = h.open(why); }), "");
        EXPECT_FALSE(opened);
        EXPECT_EQ(why, c.reason);
    }
}

// The display itself works here: the reason is the driver the user named,
// in SDL's own words.
TEST(NoDisplay, ADriverNamedByTheUserThatCannotStartGivesSdlsReason) {
    sdltest::EnvGuard env({sdl::DRIVER_VARIABLE});
    env.set(sdl::DRIVER_VARIABLE, "bogus");
    sdl::SdlHost h;
    std::string why;
    EXPECT_FALSE(h.open(why));
    EXPECT_EQ(why, "cannot start the video driver SDL_VIDEODRIVER names (bogus): bogus not available");
}

TEST(NoDisplay, AnInvisibleDriverNamedByTheUserOpens) {
    // The offscreen driver loads Mesa's EGL and its software driver and
    // unloads them again on close, leaving allocations of theirs that the
    // leak check could then neither reach nor name. Kept loaded, they stay
    // reachable from the libraries' own data.
    for (const char* lib : {"libEGL.so.1", "libEGL_mesa.so.0", "libGL.so.1", "libudev.so.1", "libd3d12.so",
                            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
    for (const char* driver : {"offscreen", "dummy"}) {
        SCOPED_TRACE(driver);
        sdltest::EnvGuard env({"DISPLAY", "WAYLAND_DISPLAY", sdl::DRIVER_VARIABLE});
        env.unset("DISPLAY");
        env.unset("WAYLAND_DISPLAY");
        env.set(sdl::DRIVER_VARIABLE, driver);
        sdl::SdlHost h;
        std::string why;
        EXPECT_TRUE(h.open(why)) << why;
        h.close();
    }
}

}  // namespace
