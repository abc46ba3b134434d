// The screenshot key: folder, name, temporary file and rename.
#include "platform/screenshot.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/png_file.h"

namespace screenshot {

namespace {

// Bounds the search for a free name within one second.
constexpr int MAX_SUFFIX = 999;

// stat follows symbolic links, so a link to a folder counts as a folder.
bool is_folder(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The root folder keeps its only slash: "/a//" becomes "/a", but "/" stays.
std::string without_trailing_slashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// A file that cannot be opened reads as empty, which read_user_dirs then treats as naming no
// folder.
std::string read_file(const std::string& path) {
    std::ifstream f(path);
    if (!f) return "";
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The quoted value of one line, "" unless it is "$HOME/..." or "/...".
std::string user_dirs_value(const std::string& line, const std::string& home) {
    size_t i = line.find_first_not_of(" \t");
    // The key takes in the equals sign and the opening quote, so a line with blanks around the
    // equals sign does not match, and the scan below starts at the value's first character.
    const std::string key = "XDG_PICTURES_DIR=\"";
    if (i == std::string::npos || line.compare(i, key.size(), key) != 0) return "";
    std::string value;
    bool closed = false;
    for (i += key.size(); i < line.size(); i++) {
        char c = line[i];
        // Taking the next character here keeps an escaped quote from ending the value.
        if (c == '\\' && i + 1 < line.size()) {
            value += line[++i];
        } else if (c == '"') {
            closed = true;
            break;
        } else {
            value += c;
        }
    }
    // Here i is at the closing quote; anything but blanks after it rejects the line.
    if (!closed || line.find_first_not_of(" \t", i + 1) != std::string::npos) return "";
    // The name must end after five characters or go on with a slash. "$HOMEwork" fails this, and
    // then fails the test for a leading slash too, so it gives "".
    if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
        if (home.empty()) return "";
        return home + value.substr(5);
    }
    return value.rfind("/", 0) == 0 ? value : "";
}

}  // namespace

const char* system_environment(const char* name) { return std::getenv(name); }

std::string read_user_dirs(const std::string& text, const std::string& home) {
    std::string found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::string v = user_dirs_value(line, home);
        // A later valid line wins, while a malformed one leaves the earlier find in place.
        if (!v.empty()) found = v;
    }
    return found;
}

std::string home_folder(const Environment& env) {
    const char* home = env("HOME");
    if (home && home[0] == '/') return without_trailing_slashes(home);
    // No usable HOME: the home folder the system gives the user.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system sets no limit, so a fixed size stands in.
    std::string buf(size > 0 ? static_cast<size_t>(size) : 16384, '\0');
    // The strings in pw point into buf, so the folder is copied into a returned string before buf
    // goes. A user without an entry shows as a zero return with found still null.
    struct passwd pw, *found = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return without_trailing_slashes(found->pw_dir);
    return "";
}

// Tries the candidates in order and takes the first that made() can turn into an existing folder:
// the environment, the user-dirs file, then ~/Pictures. The home folder itself is accepted only at
// the end, and is not created.
std::string pictures_folder(const Environment& env) {
    std::string home = home_folder(env);
    // A folder named by the user's settings or ~/Pictures, made when it is
    // missing; "" when it cannot be.
    auto made = [&](const std::string& dir) -> std::string {
        // This turns away empty and relative names as well as the home folder, with or without
        // trailing slashes, so each falls through to the next candidate.
        if (dir.rfind('/', 0) != 0 || without_trailing_slashes(dir) == home) return "";
        std::string folder = without_trailing_slashes(dir);
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        // The error code is not consulted; whether a folder is there afterwards decides.
        return is_folder(folder) ? folder : "";
    };

    const char* env_dir = env("XDG_PICTURES_DIR");
    if (std::string dir = made(env_dir ? env_dir : ""); !dir.empty()) return dir;
    std::string config;
    // A relative XDG_CONFIG_HOME is ignored in favour of ~/.config.
    if (const char* c = env("XDG_CONFIG_HOME"); c && c[0] == '/')
        config = c;
    else if (!home.empty())
        config = home + "/.config";
    if (!config.empty()) {
        std::string dir = made(read_user_dirs(read_file(config + "/user-dirs.dirs"), home));
        if (!dir.empty()) return dir;
    }
    if (home.empty()) return "";
    if (std::string dir = made(home + "/Pictures"); !dir.empty()) return dir;
    return is_folder(home) ? home : "";
}

std::string file_name(std::time_t when, int n) {
    std::tm t{};
    localtime_r(&when, &t);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &t);
    std::string name = std::string("zarnel-") + stamp;
    // The first try, n = 1, carries no suffix; the second ends in "-2.png".
    if (n >= 2) name += "-" + std::to_string(n);
    return name + ".png";
}

Result save(const std::string& folder, std::time_t when) {
    Result r;
    // The temporary file sits in the target folder so that link and rename stay within one file
    // system. mkstemp fills in the X's in place, so tmp then holds the real name.
    std::string tmp = folder + "/.zarnel-picture-XXXXXX";
    int fd = mkstemp(tmp.data());
    if (fd < 0) {
        r.why = "cannot save the picture in " + folder + ": " + std::strerror(errno);
        return r;
    }
    std::FILE* f = fdopen(fd, "wb");
    if (!f) {
        // The reason is taken before close and unlink can change errno. The descriptor is still
        // ours to close here; once fdopen succeeds, fclose does it.
        r.why = "cannot save the picture in " + folder + ": " + std::strerror(errno);
        close(fd);
        unlink(tmp.c_str());
        return r;
    }
    // mkstemp makes the file private; a picture gets the mode any new file would.
    mode_t mask = umask(0);
    // The mask can only be read by setting it, so it is put back at once. With a mask of 022 the
    // picture gets mode 0644.
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    std::string why;
    bool written = png_file::write_screen(f, why);
    if (written && fsync(fd) != 0) {
        written = false;
        why = std::strerror(errno);
    }
    // Closing flushes what is still buffered, so a write error may first show here. The file is
    // closed even after an earlier failure, whose reason is then kept.
    if (std::fclose(f) != 0 && written) {
        written = false;
        why = std::strerror(errno);
    }
    if (!written) {
        unlink(tmp.c_str());
        r.why = "cannot save the picture in " + folder + ": " + why;
        return r;
    }
    // link() refuses an existing name, so no picture is ever replaced; a
    // file system without hard links gets a checked rename instead.
    for (int n = 1; n <= MAX_SUFFIX; n++) {
        std::string path = folder + "/" + file_name(when, n);
        if (link(tmp.c_str(), path.c_str()) == 0) {
            // The picture now has two names; dropping the temporary one leaves the final one.
            unlink(tmp.c_str());
            r.saved = true;
            r.path = path;
            return r;
        }
        // A taken name moves on to the next suffix; other errors that the fallback below does not
        // handle end the attempt.
        if (errno == EEXIST) continue;
        if (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP || errno == EMLINK) {
            struct stat st;
            // lstat does not follow links, so even a dangling symbolic link counts as a taken
            // name.
            if (lstat(path.c_str(), &st) == 0) continue;
            // After a rename the temporary name is gone, so there is nothing to unlink.
            if (rename(tmp.c_str(), path.c_str()) == 0) {
                r.saved = true;
                r.path = path;
                return r;
            }
        }
        // errno comes from the failed rename if that was tried, otherwise from link.
        r.why = "cannot save the picture as " + path + ": " + std::strerror(errno);
        unlink(tmp.c_str());
        return r;
    }
    unlink(tmp.c_str());
    r.why = "cannot save the picture in " + folder + ": every name for this second is taken";
    return r;
}

void take() {
    std::string folder = pictures_folder();
    Result r;
    if (folder.empty())
        r.why = "cannot save the picture: there is no home folder to save it in";
    else
        r = save(folder, std::time(nullptr));
    std::string line = r.saved ? "picture saved as " + r.path : r.why;
    // The cast keeps bytes of 128 and above from looking negative, so UTF-8 folder names come
    // through unchanged while a newline becomes "?".
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';  // one line, whatever the folder's name
    std::fprintf(stderr, "zarnel: %s\n", line.c_str());
}

}  // namespace screenshot
