// The window's voice through speech-dispatcher.
#include "speaker.h"

#include <libspeechd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "narration.h"
#include "platform/offer.h"
#include "platform/screen_lines.h"
#include "platform/screen_text.h"

namespace speech {

namespace {

SPDConnection* connection = nullptr;
Narration narration;
screen_lines::Reading reading;
uint32_t heard_text = 0, heard_offer = 0;
bool heard_any = false;

void lost() {
    std::fputs("zarnel: the speech service stopped answering; the game goes on without speech\n", stderr);
    spd_close(connection);
    connection = nullptr;
}

void say(const char* text) {
    if (!connection || !*text) return;
    // What was being said is old news now.
    if (spd_cancel(connection) != 0 || spd_say(connection, SPD_TEXT, text) < 0) lost();
}

}  // namespace

bool start(std::string& why) {
    // A service that closes its socket must not end the game with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    char* error = nullptr;
    // The desktop's own service is started on demand; one named by the
    // user is theirs to run.
    const char* named = std::getenv("SPEECHD_ADDRESS");
    int autospawn = named && *named ? 0 : 1;
    connection = spd_open2("zarnel", "main", nullptr, SPD_MODE_SINGLE, nullptr, autospawn, &error);
    if (!connection) {
        why = error && *error ? error : "no speech service answered";
        while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
        std::free(error);
        return false;
    }
    std::free(error);
    return true;
}

void update() {
    if (!connection) return;
    if (heard_any && screen_text::version() == heard_text && offer::version() == heard_offer) return;
    heard_any = true;
    heard_text = screen_text::version();
    heard_offer = offer::version();
    screen_lines::read(reading);
    say(narration.next(reading, offer::open(), screen_text::clearings()));
}

void finish() {
    if (!connection) return;
    say(Narration::ended());
    if (connection) spd_close(connection);
    connection = nullptr;
}

}  // namespace speech
