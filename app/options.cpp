// The zarnel program's command line.
#include "app/options.h"

#include <cstring>

#include "zarnel_version.h"

namespace options {

namespace {

// A whole number 1..MAX_SCALE written in plain digits.
bool read_scale(const char* text, int& scale) {
    // Two characters at most keep v at 99 or less, so the sum below cannot overflow. It also
    // refuses "032", while "08" passes as 8. A MAX_SCALE of three digits would need a longer limit
    // here.
    if (!*text || std::strlen(text) > 2) return false;
    int v = 0;
    for (const char* p = text; *p; p++) {
        if (*p < '0' || *p > '9') return false;
        // For "32", v goes 0, 3, 32.
        v = v * 10 + (*p - '0');
    }
    if (v < 1 || v > MAX_SCALE) return false;
    // Written only on success, so a refused text leaves the caller's scale as it was.
    scale = v;
    return true;
}

// An argument as the error line shows it: on one line and not too long.
std::string shown(const std::string& arg) {
    std::string s;
    // The bytes are taken as unsigned: where char is signed, those of UTF-8 letters would be
    // negative, count as below 32 and turn into '?'.
    for (unsigned char c : arg.substr(0, 40)) s += c < 32 || c == 127 ? '?' : static_cast<char>(c);
    return arg.size() > 40 ? s + "..." : s;
}

}  // namespace

bool parse(int argc, const char* const* argv, Options& out, std::string& error) {
    // Clears what an earlier call left. After a failure, out still holds the options read before
    // the bad argument.
    out = Options{};
    error.clear();
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        std::string name = arg, value;
        bool has_value = false;
        if (arg.rfind("--", 0) == 0) {
            // Splits at the first '=': "--scale=4" gives "--scale" and "4". "--scale=" has a
            // value, an empty one, which read_scale refuses instead of the next argument being
            // taken.
            if (size_t eq = arg.find('='); eq != std::string::npos) {
                name = arg.substr(0, eq);
                value = arg.substr(eq + 1);
                has_value = true;
            }
        }
        // A new option without a value must be named here too, or its "=value" would be silently
        // ignored.
        bool takes_no_value = name == "--help" || name == "-h" || name == "--version" ||
                              name == "--fullscreen" || name == "--speak";
        if (takes_no_value && has_value) {
            error = "option '" + shown(name) + "' takes no value";
            return false;
        }
        // Read on to the end like any other option, so that a stray
        // argument after them is still an error.
        if (name == "--help" || name == "-h") {
            // With the test under --version, this leaves help alone set, whichever of the two
            // comes first.
            out.help = true;
            out.version = false;
            continue;
        }
        if (name == "--version") {
            if (!out.help) out.version = true;
            continue;
        }
        if (name == "--fullscreen") {
            out.fullscreen = true;
            continue;
        }
        if (name == "--speak") {
            out.speak = true;
            continue;
        }
        if (name == "--scale") {
            if (!has_value) {
                if (i + 1 >= argc) {
                    error = "option '--scale' needs a value";
                    return false;
                }
                // Takes the next argument whatever it looks like: "--scale --speak" fails with
                // '--speak' as the bad value.
                value = argv[++i];
            }
            if (!read_scale(value.c_str(), out.scale)) {
                error = "option '--scale' wants a whole number from 1 to " + std::to_string(MAX_SCALE) +
                        ", not '" + shown(value) + "'";
                return false;
            }
            continue;
        }
        // A lone "-" counts as an argument, "--" as an unknown option.
        if (arg.size() > 1 && arg[0] == '-')
            error = "unknown option '" + shown(name) + "'";
        else
            error = "unexpected argument '" + shown(arg) + "'";
        return false;
    }
    return true;
}

std::string usage() {
    return "Usage: zarnel [--fullscreen] [--scale N] [--speak]\n"
           "       zarnel --help | --version\n"
           "The triangular peg-jumping puzzle of fifteen holes, in a window.\n"
           "\n"
           "  --fullscreen  start in full screen (Alt+Enter or F11 switches back)\n"
           "  --scale N     open the window at N x 640 x 480 (N from 1 to " +
           std::to_string(MAX_SCALE) +
           ") if it fits;\n"
           "                otherwise, and without it, as large as the desktop holds\n"
           "  --speak       speak the screen's texts, the board and the keys through\n"
           "                speech-dispatcher, as they change\n"
           "  -h, --help    show this help and exit\n"
           "  --version     show the version and exit\n"
           "\n"
           "PrintScreen or F12 saves a picture of the screen in the pictures folder.\n"
           "See zarnel(6) for the keys and how to play.\n";
}

// Both macros must be string literals, since they are joined to their neighbours at compile time.
std::string version() { return std::string(ZARNEL_NAME " " ZARNEL_VERSION "\n"); }

}  // namespace options
