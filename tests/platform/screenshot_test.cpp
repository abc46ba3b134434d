// The screenshot key's file handling: which folder, which name, the
// temporary file, and the reason when it cannot be saved.
#include "platform/screenshot.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/pc.h"
#include "tests/platform/png_read.h"

namespace fs = std::filesystem;

namespace {

struct user_dirs_case {
    const char* text;
    const char* folder;  // with HOME = /home/u
};

const user_dirs_case user_dirs_cases[] = {
    {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/u/Bilder"},
    {"XDG_PICTURES_DIR=\"/srv/pictures\"", "/srv/pictures"},
    {"  XDG_PICTURES_DIR=\"$HOME/My Pictures\"  \n", "/home/u/My Pictures"},
    {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n",
     "/home/u/b"},
    {"XDG_PICTURES_DIR=\"/a\\\"b\\\\c\"", "/a\"b\\c"},
    // Only a leading $HOME is expanded; nothing is ever run.
    {"XDG_PICTURES_DIR=\"$HOME/$(touch /tmp/zarnel-pwned)`id`\"", "/home/u/$(touch /tmp/zarnel-pwned)`id`"},
    {"XDG_PICTURES_DIR=\"$(touch /tmp/zarnel-pwned)\"", ""},
    {"XDG_PICTURES_DIR=\"${HOME}/p\"", ""},
    {"XDG_PICTURES_DIR=\"$HOMEX/p\"", ""},
    {"XDG_PICTURES_DIR=\"relative/p\"", ""},
    {"XDG_PICTURES_DIR=/unquoted", ""},
    {"XDG_PICTURES_DIR=\"/unterminated", ""},
    {"XDG_PICTURES_DIR=\"/p\"; rm -rf /", ""},
    {"# XDG_PICTURES_DIR=\"/commented\"", ""},
    {"export XDG_PICTURES_DIR=\"/exported\"", ""},
    {"", ""},
};

TEST(Screenshot, UserDirsFileIsReadNotRun) {
    for (const user_dirs_case& c : user_dirs_cases)
        EXPECT_EQ(screenshot::read_user_dirs(c.text, "/home/u"), c.folder) << c.text;
    EXPECT_EQ(screenshot::read_user_dirs("XDG_PICTURES_DIR=\"$HOME/p\"", ""), "") << "no HOME to put in";
}

// A home folder of its own per test, and an environment made of a map.
class Folders : public ::testing::Test {
   protected:
    fs::path home;
    std::map<std::string, std::string> vars;

    void SetUp() override {
        char t[] = "/tmp/zarnel-pictures-XXXXXX";
        home = mkdtemp(t);
        vars["HOME"] = home;
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(home, fs::perms::owner_all, fs::perm_options::add, ec);
        for (auto& e : fs::recursive_directory_iterator(home, ec))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(home, ec);
    }
    std::string folder() {
        return screenshot::pictures_folder([this](const char* name) -> const char* {
            auto it = vars.find(name);
            return it == vars.end() ? nullptr : it->second.c_str();
        });
    }
    void write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
};

// Which folder is chosen, from the settings in the home folder, and that it
// is made when missing; a setting that cannot be made falls through to the
// next. Paths are relative to the home folder.
struct folder_case {
    const char* what;
    const char* user_dirs;      // ~/.config/user-dirs.dirs, or nullptr for none
    const char* blocking_file;  // a plain file in the home folder, or nullptr
    const char* env;            // XDG_PICTURES_DIR, or nullptr
    const char* folder;         // "" for the home folder itself
};

const folder_case folder_cases[] = {
    {"nothing set: ~/Pictures, made", nullptr, nullptr, nullptr, "Pictures"},
    {"user-dirs names a missing folder: it is made", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", nullptr, nullptr,
     "Bilder"},
    {"and every missing folder above it", "XDG_PICTURES_DIR=\"$HOME/Media/Kuvat/\"\n", nullptr, nullptr,
     "Media/Kuvat"},
    {"a user-dirs folder that cannot be made", "XDG_PICTURES_DIR=\"$HOME/file/Bilder\"\n", "file", nullptr,
     "Pictures"},
    {"user-dirs marks the folder unused with $HOME", "XDG_PICTURES_DIR=\"$HOME/\"\n", nullptr, nullptr,
     "Pictures"},
    {"~/Pictures cannot be made: the home folder", nullptr, "Pictures", nullptr, ""},
    {"the environment comes first", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", nullptr, "/env/shots/",
     "env/shots"},
    {"a relative one is passed over", nullptr, nullptr, "relative", "Pictures"},
};

TEST_F(Folders, ThePicturesFolderIsTheUsersAndIsMadeWhenMissing) {
    for (const folder_case& c : folder_cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        if (c.user_dirs) write(home / ".config/user-dirs.dirs", c.user_dirs);
        if (c.blocking_file) write(home / c.blocking_file, "");
        if (c.env) vars["XDG_PICTURES_DIR"] = c.env[0] == '/' ? home.string() + c.env : c.env;
        fs::path want = *c.folder ? home / c.folder : home;
        EXPECT_EQ(folder(), want.string());
        EXPECT_TRUE(fs::is_directory(want));
    }
}

TEST_F(Folders, XdgConfigHomeHoldsTheUserDirsFile) {
    write(home / ".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    write(home / "cfg/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Kuvat\"\n");
    vars["XDG_CONFIG_HOME"] = (home / "cfg").string();
    EXPECT_EQ(folder(), (home / "Kuvat").string());
}

// The key itself, with the picture's folder left to its rules: it lands in
// the home's pictures folder and the line names it by its absolute path,
// whatever the current folder.
TEST_F(Folders, TheKeySavesInThePicturesFolderNeverTheCurrentOne) {
    pc::power_on();
    fs::path cwd = home / "somewhere";
    fs::create_directory(cwd);
    fs::path before = fs::current_path();
    fs::current_path(cwd);
    std::map<std::string, std::string> saved;
    for (const char* name : {"HOME", "XDG_PICTURES_DIR", "XDG_CONFIG_HOME"})
        if (const char* v = getenv(name)) saved[name] = v;
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_PICTURES_DIR");
    unsetenv("XDG_CONFIG_HOME");
    testing::internal::CaptureStderr();
    screenshot::take();
    std::string said = testing::internal::GetCapturedStderr();
    fs::current_path(before);
    for (const char* name : {"HOME", "XDG_PICTURES_DIR", "XDG_CONFIG_HOME"}) {
        auto it = saved.find(name);
        if (it == saved.end())
            unsetenv(name);
        else
            setenv(name, it->second.c_str(), 1);
    }

    const std::string prefix = "zarnel: picture saved as " + (home / "Pictures").string() + "/zarnel-";
    EXPECT_EQ(said.rfind(prefix, 0), 0u) << said;
    EXPECT_EQ(std::distance(fs::directory_iterator(home / "Pictures"), fs::directory_iterator{}), 1);
    EXPECT_TRUE(fs::is_empty(cwd));
}

TEST(Screenshot, AHomeThatIsNoAbsolutePathIsTakenFromTheUserDatabase) {
    std::string from_passwd = screenshot::home_folder([](const char*) -> const char* { return nullptr; });
    EXPECT_EQ(from_passwd.rfind('/', 0), 0u) << from_passwd;
    EXPECT_EQ(screenshot::home_folder([](const char*) -> const char* { return "relative"; }), from_passwd);
    EXPECT_EQ(screenshot::home_folder([](const char*) -> const char* { return "/h/u//"; }), "/h/u");
}

TEST(Screenshot, NamesCarryTheLocalTimeAndASuffixFromTwoOn) {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 2;
    t.tm_hour = 3;
    t.tm_min = 4;
    t.tm_sec = 5;
    t.tm_isdst = -1;
    std::time_t when = std::mktime(&t);
    EXPECT_EQ(screenshot::file_name(when, 1), "zarnel-20260102-030405.png");
    EXPECT_EQ(screenshot::file_name(when, 2), "zarnel-20260102-030405-2.png");
    EXPECT_EQ(screenshot::file_name(when, 13), "zarnel-20260102-030405-13.png");
}

// Every picture of one second gets a name of its own, holds video memory
// exactly, and nothing else is left in the folder.
TEST_F(Folders, PicturesOfOneSecondAreNeverOverwritten) {
    pc::power_on();
    for (int y = 0; y < pc::SCREEN_H; y++)
        for (int x = 0; x < pc::SCREEN_W; x++)
            pc::video.pixels[y][x] = static_cast<uint8_t>((x / 7 + y / 5) % 16);
    std::time_t when = std::time(nullptr);
    std::vector<std::string> paths;
    for (int i = 0; i < 3; i++) {
        screenshot::Result r = screenshot::save(home.string(), when);
        ASSERT_TRUE(r.saved) << r.why;
        paths.push_back(r.path);
        pc::video.pixels[0][i] = 15;  // each picture differs from the one before
    }
    EXPECT_EQ(paths[0], (home / screenshot::file_name(when, 1)).string());
    EXPECT_EQ(paths[1], (home / screenshot::file_name(when, 2)).string());
    EXPECT_EQ(paths[2], (home / screenshot::file_name(when, 3)).string());
    EXPECT_EQ(std::distance(fs::directory_iterator(home), fs::directory_iterator{}), 3)
        << "no temporary file left";

    indexed_png png;
    ASSERT_TRUE(read_png(paths[2], png));
    EXPECT_TRUE(png.indexed);
    EXPECT_EQ(png.width, 640);
    EXPECT_EQ(png.height, 480);
    EXPECT_EQ(png.palette, std::vector<uint32_t>(pc::palette, pc::palette + 16));
    ASSERT_EQ(png.pixels.size(), 640u * 480u);
    pc::video.pixels[0][2] = 0;  // as it was when the third was taken
    EXPECT_EQ(std::memcmp(png.pixels.data(), pc::video.pixels, png.pixels.size()), 0);
    ASSERT_TRUE(read_png(paths[0], png));
    EXPECT_EQ(png.pixels[0], (0 / 7 + 0 / 5) % 16) << "the first picture was not replaced";

    // A picture gets the mode any new file of the user gets.
    mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(fs::status(paths[0]).permissions(), static_cast<fs::perms>(0666 & ~mask));
}

TEST_F(Folders, AFolderThatCannotTakeThePictureSaysWhy) {
    screenshot::Result r = screenshot::save((home / "missing").string(), std::time(nullptr));
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.why,
              "cannot save the picture in " + (home / "missing").string() + ": No such file or directory");

    // Read-only for everybody; root, who writes there all the same, tries
    // it as nobody in a child process.
    fs::permissions(home, fs::perms::others_exec, fs::perm_options::add);
    fs::create_directory(home / "ro");
    fs::permissions(home / "ro", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
    int answer[2];
    ASSERT_EQ(pipe(answer), 0);
    pid_t child = fork();
    if (child == 0) {
        close(answer[0]);
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(1);
        std::string why = screenshot::save((home / "ro").string(), std::time(nullptr)).why;
        _exit(::write(answer[1], why.data(), why.size()) == static_cast<ssize_t>(why.size()) ? 0 : 1);
    }
    close(answer[1]);
    std::string why;
    char buf[512];
    for (ssize_t n; (n = read(answer[0], buf, sizeof buf)) > 0;) why.append(buf, static_cast<size_t>(n));
    close(answer[0]);
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(why, "cannot save the picture in " + (home / "ro").string() + ": Permission denied");
    EXPECT_TRUE(fs::is_empty(home / "ro"));
}

}  // namespace
