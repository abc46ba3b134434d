// Video memory to an indexed PNG file, for tests and pictures.
#include <string>

#include "platform/png_file.h"
#include "script_host.h"

namespace script {

bool save_png(const std::string& path) {
    std::string why;
    return png_file::write_screen(path, why);
}

}  // namespace script
