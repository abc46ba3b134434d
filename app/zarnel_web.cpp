// The browser program: the game on the web host backend. Like zarnel.cpp
// for the window, the one place that joins the game and its backend.
#include "game/game.h"
#include "platform/web/web_host.h"

int main() {
    web::run_program(zarnel_main);
    return 0;
}
