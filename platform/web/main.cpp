// The browser program: the game on the web host backend.
//
// Like game/zarnel.cpp for the window, this is the one file here that knows
// the game; the backend library beside it does not.
#include "game/game.h"
#include "platform/web/web_host.h"

int main() {
    web::run_program(zarnel_main);
    return 0;
}
