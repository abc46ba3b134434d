// The screenshot key in the real window under Xvfb: PrintScreen and F12 save
// exactly what the script backend shows at the same moment, the game does not
// see the key, and a folder that takes no file gives one line and play goes on.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "board/board.h"
#include "game/game.h"
#include "platform/pc.h"
#include "platform/script/script_host.h"
#include "state/game_state.h"
#include "tests/e2e/game_process.h"
#include "tests/platform/png_read.h"
#include "tests/platform/sdl/x_display.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

using e2e::eventually;

// What the script backend shows at the starting-hole prompt, at the first
// turn's X prompt after "40", and at its Y prompt after "2".
struct References {
    pc::Video start_hole, x_prompt, y_prompt;
};

const References& references() {
    static References* r = [] {
        auto* refs = new References;
        script::ScriptHost h;
        h.call([refs] { refs->start_hole = pc::video; });
        h.keys("40").wait(200).call([refs] { refs->x_prompt = pc::video; });
        h.key('2').wait(200).call([refs] { refs->y_prompt = pc::video; });
        reset();
        script::run(h, zarnel_main);
        return refs;
    }();
    return *r;
}

class ScreenshotKey : public ::testing::Test {
   protected:
    fs::path dir, pictures, err_file;
    e2e::Program game;
    unsigned long id = 0;

    void SetUp() override {
        ASSERT_NE(getenv("DISPLAY"), nullptr)
            << "runs on an X display (tests/platform/sdl/with_xvfb.sh gives it one)";
        references();
        char t[] = "/tmp/zarnel-shots-XXXXXX";
        dir = mkdtemp(t);
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
        pictures = dir / "pictures";
        err_file = dir / "stderr";
        fs::create_directory(pictures);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(pictures, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    // The built program copied where nobody can run it: the build folder may
    // lie under a private home (mode 0700, as root's is). Empty, with the
    // reason in `why`, when nobody cannot run the copy there either.
    std::string program_for_nobody(std::string& why) {
        fs::path copy = dir / "zarnel";
        std::error_code ec;
        fs::copy_file(ZARNEL_PROGRAM, copy, ec);
        if (ec) {
            why = "cannot copy the program to " + copy.string() + ": " + ec.message();
            return "";
        }
        fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        pid_t child = fork();
        if (child == 0) {
            if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(125);
            if (!std::freopen("/dev/null", "w", stdout)) _exit(126);
            execl(copy.c_str(), copy.c_str(), "--version", static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = -1;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            why = "nobody cannot run " + copy.string() + " (status " + std::to_string(status) + ")";
            return "";
        }
        return copy.string();
    }

    void start(bool as_nobody = false) {
        std::string program = ZARNEL_PROGRAM;
        if (as_nobody) {
            std::string why;
            program = program_for_nobody(why);
            if (program.empty()) GTEST_SKIP() << why;
        }
        // The pictures folder and standard error in files, and the program
        // run as nobody when asked.
        ASSERT_TRUE(game.start(program.c_str(), [&] {
            setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
            if (!std::freopen(err_file.c_str(), "w", stderr)) _exit(126);
            if (as_nobody && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
                _exit(125);
        }));
        ASSERT_TRUE(eventually([&] { return (id = xdisplay::find_window("Zarnel Game")) != 0; }, 5000, 20))
            << "no window titled \"Zarnel Game\"";
    }
    // Waits until the window shows this picture (a few pixels' tolerance for
    // the pointer and the X server's own drawing).
    bool shown(const pc::Video& want, int timeout_ms = 10000) {
        return eventually(
            [&] {
                xdisplay::Screenshot shot;
                if (!xdisplay::screenshot(shot)) return false;
                e2e::Picture p = e2e::find_picture(shot, xdisplay::geometry(id));
                if (!p.found()) return false;
                int differ = 0;
                for (int y = 0; y < 480; y++)
                    for (int x = 0; x < 640; x++)
                        differ += shot.at(p.sx(x), p.sy(y)) != pc::palette[want.pixels[y][x]];
                return differ < 50;
            },
            timeout_ms, 150);
    }
    void keys(const std::string& names) {
        ASSERT_TRUE(xdisplay::xdotool("windowfocus --sync " + std::to_string(id)));
        ASSERT_TRUE(xdisplay::xdotool("key --delay 60 " + names));
    }
    std::vector<std::string> err_lines() {
        std::ifstream f(err_file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(f, line);) lines.push_back(line);
        return lines;
    }
    // The picture the n-th line of standard error names, once it is there.
    std::string saved_picture(size_t n) {
        std::vector<std::string> lines;
        if (!eventually([&] { return (lines = err_lines()).size() >= n; }, 5000, 50)) return "";
        const std::string prefix = "zarnel: picture saved as ";
        EXPECT_EQ(lines[n - 1].rfind(prefix, 0), 0u) << lines[n - 1];
        return lines[n - 1].rfind(prefix, 0) == 0 ? lines[n - 1].substr(prefix.size()) : "";
    }
    void expect_picture(const std::string& path, const pc::Video& want) {
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(fs::path(path).parent_path(), pictures);
        EXPECT_TRUE(fs::path(path).filename().string().rfind("zarnel-", 0) == 0) << path;
        indexed_png png;
        ASSERT_TRUE(read_png(path, png)) << path;
        EXPECT_TRUE(png.indexed);
        EXPECT_EQ(png.palette, std::vector<uint32_t>(pc::palette, pc::palette + 16));
        ASSERT_EQ(png.pixels.size(), size_t(640 * 480));
        int differ = 0;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++) differ += png.pixels[y * 640 + x] != want.pixels[y][x];
        EXPECT_EQ(differ, 0) << path << " differs from the script backend's picture";
    }
};

TEST_F(ScreenshotKey, PrintScreenAndF12SaveTheScreenExactlyAndTheGameNeverSeesThem) {
    start();
    const References& ref = references();
    ASSERT_TRUE(shown(ref.start_hole)) << "no starting-hole screen";
    keys("Print");
    expect_picture(saved_picture(1), ref.start_hole);

    // Had either key reached the game, the prompts after it would differ.
    keys("4 0");
    ASSERT_TRUE(shown(ref.x_prompt)) << "the first turn's X prompt is not the script backend's";
    keys("F12");
    expect_picture(saved_picture(2), ref.x_prompt);
    keys("2");
    ASSERT_TRUE(shown(ref.y_prompt)) << "the Y prompt after F12 and 2 is not the script backend's";
    keys("Print");
    expect_picture(saved_picture(3), ref.y_prompt);

    EXPECT_EQ(err_lines().size(), 3u);
    int files = 0;
    for (auto& e : fs::directory_iterator(pictures)) files += e.path().extension() == ".png";
    EXPECT_EQ(files, 3) << "three pictures, each under a name of its own, and nothing else";
    EXPECT_EQ(std::distance(fs::directory_iterator(pictures), fs::directory_iterator{}), 3);
}

TEST_F(ScreenshotKey, AFolderThatTakesNoFileGivesOneLineAndPlayGoesOn) {
    // A read-only folder takes files from root, so root runs the game as nobody.
    fs::permissions(pictures, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    start(geteuid() == 0);
    if (IsSkipped()) return;
    const References& ref = references();
    ASSERT_TRUE(shown(ref.start_hole)) << "no starting-hole screen";
    keys("Print");
    std::vector<std::string> lines;
    ASSERT_TRUE(eventually([&] { return !(lines = err_lines()).empty(); }, 5000, 50)) << "nothing said";
    EXPECT_EQ(lines[0], "zarnel: cannot save the picture in " + pictures.string() + ": Permission denied");
    keys("4 0");
    EXPECT_TRUE(shown(ref.x_prompt)) << "the game did not go on";
    EXPECT_EQ(err_lines().size(), 1u);
    EXPECT_TRUE(fs::is_empty(pictures));
}

}  // namespace
