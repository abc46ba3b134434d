// The zarnel program: the game in an SDL window.
#include "game/game.h"
#include "platform/sdl/sdl_host.h"

int main() { return sdl::run_program(zarnel_main, end_program); }
