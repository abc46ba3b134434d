// The zarnel program: the game in an SDL window.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/options.h"
#include "game/game.h"
#include "graphics/icon.h"
#include "platform/sdl/sdl_host.h"
#include "platform/speech/desktop_setting.h"
#include "platform/speech/speaker.h"

namespace {

// The window manager scales the window's icon to what it shows (title bar,
// task switcher); one picture this size serves them all.
constexpr int WINDOW_ICON_SIZE = 64;

// Help and version go to standard output; a failed write is an error too,
// and says so.
int print(const std::string& text) {
    errno = 0;
    std::fputs(text.c_str(), stdout);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::fprintf(stderr, "zarnel: cannot write the output: %s\n", std::strerror(errno ? errno : EIO));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    options::Options opts;
    std::string error;
    if (!options::parse(argc, argv, opts, error)) {
        std::fprintf(stderr, "zarnel: %s\n%s", error.c_str(), options::usage().c_str());
        return 2;
    }
    if (opts.help) return print(options::usage());
    if (opts.version) return print(options::version());
    sdl::WindowSettings window;
    window.fullscreen = opts.fullscreen;
    window.scale = opts.scale;
    window.icon_size = WINDOW_ICON_SIZE;
    window.icon_rgba = icon::render(WINDOW_ICON_SIZE);  // the menu icon's picture
    // Asked for, or the desktop's screen reader is on. Without a speech
    // service the game plays silently, and says why once.
    bool speaking = false;
    if (opts.speak || speech::desktop_screen_reader_on()) {
        std::string why;
        speaking = speech::start(why);
        if (!speaking)
            std::fprintf(stderr, "zarnel: no speech: %s; the game plays without it\n", why.c_str());
    }
    if (speaking) window.on_poll = speech::update;
    int status = sdl::run_program(zarnel_main, end_program, window);
    if (speaking) speech::finish();
    return status;
}
