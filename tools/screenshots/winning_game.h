// The game won down to one peg that the README's rating picture and the game tests play.
#pragma once

// The thirteen jumps of the first stored solution from the board with only
// (4, 0) empty, as typed: peg digits and keypad direction.
struct typed_move {
    const char* xy;
    char keypad;
};
inline constexpr typed_move winning_game[13] = {
    {"22", '9'}, {"62", '4'}, {"40", '3'}, {"13", '9'}, {"73", '7'}, {"44", '7'}, {"31", '1'},
    {"04", '9'}, {"64", '7'}, {"51", '1'}, {"22", '3'}, {"24", '6'}, {"84", '4'},
};
