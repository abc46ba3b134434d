// The screenshot key: the screen as video memory holds it, saved as an
// indexed PNG in the user's pictures folder.
//
// The picture goes to a temporary name in the folder first and gets its
// real name only once complete, so a crash never leaves half a file, and
// an existing picture is never overwritten (a -2, -3, ... suffix instead).
#pragma once

#include <ctime>
#include <functional>
#include <string>

namespace screenshot {

// A getenv-like lookup: the value, or nullptr when unset.
using Environment = std::function<const char*(const char*)>;
const char* system_environment(const char* name);

// The home folder: HOME when it is an absolute path, else the user's entry
// in the system's user database; "" when neither gives one.
std::string home_folder(const Environment& env = system_environment);

// The folder pictures go to, as an absolute path, made when it is missing:
// XDG_PICTURES_DIR from the environment or from the xdg user-dirs file
// ($XDG_CONFIG_HOME/user-dirs.dirs, else ~/.config/user-dirs.dirs); else
// ~/Pictures; else, when neither can be made, the home folder itself. Never
// the current folder: "" when there is no home folder either. A pictures
// folder that is $HOME itself is how user-dirs marks it unused, and is
// passed over.
std::string pictures_folder(const Environment& env = system_environment);

// XDG_PICTURES_DIR as a user-dirs file gives it: the last such line whose
// value is "$HOME/..." or "/..." in double quotes. Nothing is run or
// expanded but the leading $HOME; a backslash takes the next character as it
// is. "" when there is no such line.
std::string read_user_dirs(const std::string& text, const std::string& home);

// zarnel-YYYYMMDD-HHMMSS.png for that local time, with -N before the
// extension from N = 2 on.
std::string file_name(std::time_t when, int n);

struct Result {
    bool saved = false;
    std::string path;  // where the picture went
    std::string why;   // what stopped it
};

// Saves the screen in folder under the first free name for that time.
Result save(const std::string& folder, std::time_t when);

// What the key does: saves in the pictures folder now and says where, or
// why not, in one line on standard error.
void take();

}  // namespace screenshot
