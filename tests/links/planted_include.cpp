// A file of the board library that includes a header of a layer above it
// (the pegs on the screen): it must not compile, since zarnel_board does not
// link zarnel_display and no include path leads to the source tree.
#include "board/board.h"
#include "display/pegs.h"
