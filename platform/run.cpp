// The run sequence: what lies beneath the game put back, the entry, the wind-down.
#include "run.h"

#include "buttons.h"
#include "offer.h"
#include "pc.h"
#include "poll.h"

namespace host {

Ending run(Backend& backend, const std::function<void()>& entry, const std::function<void()>& on_ended) {
    pc::power_on();
    buttons::reset();
    offer::reset();
    poll::reset();
    install(&backend);
    backend.run_starts();
    Ending ending = Ending::Returned;
    try {
        entry();
    } catch (const RunEnded& e) {
        ending = e.why == RunEnded::ScriptUsedUp ? Ending::ScriptUsedUp : Ending::WindowClosed;
        backend.run_cut_short();
        if (on_ended) on_ended();
    }
    backend.run_over();
    close();
    install(nullptr);
    return ending;
}

}  // namespace host
