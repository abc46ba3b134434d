// The window's voice: what the screen says and offers, spoken through
// speech-dispatcher (libspeechd), the speech service of the desktop's
// screen reader, as it changes (narration.h). Each utterance cuts the one
// before it short, as a screen reader's next announcement does.
#pragma once

#include <string>

namespace speech {

// Connects to the speech service: the desktop's, started on demand as
// speech-dispatcher's clients do, or the one SPEECHD_ADDRESS names, which
// is not started. False, with the reason in one line, when none answers:
// the game then plays silently.
bool start(std::string& why);
// Speaks what changed since the last call, if anything; cheap when nothing
// did, so the window calls it at every poll. A service that goes away
// mid-game is told once on standard error, and speech stops.
void update();
// Says that the program has ended and disconnects.
void finish();

}  // namespace speech
