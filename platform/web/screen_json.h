// What the screen says and offers, as the page receives it: the detail of
// the "zarnel-screen" event, one JSON object
//
//   {"lines":["Input X Coordinate:","Still more solutions...","Board: ...",...],
//    "prompt":"Input X Coordinate:",
//    "status":"Still more solutions...",
//    "offer":"move",
//    "tap":"Tap the peg to move, or a button.",
//    "commands":[{"key":"h","label":"Hint"},...,{"key":"9","keypad":true,"label":"up-right"}],
//    "ended":false,
//    "texts":[{"text":"[S]olve","x":14,"y":25},...],
//    "board":"Board: ...\nRow 0: ..."}
//
// lines: every line a reader hears, in reading order (platform/screen_lines.h:
//   the axis labels and the buttons left out, the commands being named by
//   "commands" below; the keypad diagram as one line of words; the board's
//   words last, a line for its shape and one for each row).
// prompt: the line that asks now, or "". status: the solver's verdict or the
//   rating, or "".
// offer: the open wait's kind (platform/offer.h), one of "start-hole",
//   "move", "row", "direction", "continue", "replay", "next-set", "dialog",
//   or "" when no wait is open (the title, the solver thinking, the end).
// tap: what a tap or click on the picture does at that wait, "" for nothing.
// commands: what that wait accepts beyond the digits its prompt asks for, in
//   the order a page shows them: the key to type (" " goes on at a wait that
//   takes any key), its label, and "keypad":true for the six direction keys
//   of the numeric keypad (left out otherwise).
// ended: the program has ended (then lines, offer and commands are empty).
// texts, board: the text record itself, each text at the top left of its
//   cell in screen pixels, and the board's words as one string; kept only
//   for pages that still read them, and to be dropped once none does.
//
// Pure: it builds natively too, for its tests.
#pragma once

#include <string>

namespace web {

std::string screen_json(bool ended = false);

}  // namespace web
