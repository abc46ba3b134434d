// What the open wait offers the player: the commands it accepts, each with
// the key that gives it, and what a tap or click on the picture does there.
//
// Each wait of the game declares its offer with one line, an Offer scope
// over a static table of the game's own; platform/ knows nothing of the
// game, so the table is plain data. Scopes nest: a wait inside another
// that declares nothing (a release loop inside a blink) keeps the outer
// offer, and one that declares its own shows it until it ends. The page's
// touch keys and text, and the window's speech, render the innermost
// offer and never work it out from the screen's strings.
#pragma once

#include <cstdint>

namespace offer {

struct Command {
    const char* key;      // the character the game reads for it: "h", "9", " " for any key
    const char* label;    // what it does there, in a word or two: "Hint", "up-right"
    bool keypad = false;  // one of the numeric keypad's direction keys
};

struct Table {
    const char* kind;  // a short stable name of the kind of wait: "move", "dialog"
    const char* tap;   // what a tap or click on the picture does there, "" for nothing
    const Command* commands;
    int count;
};

// A table over a static array of commands.
template <int N>
constexpr Table table(const char* kind, const char* tap, const Command (&commands)[N]) {
    return Table{kind, tap, commands, N};
}
constexpr Table table(const char* kind, const char* tap) { return Table{kind, tap, nullptr, 0}; }

// The innermost open wait's offer while it lives. A wait made of steps
// (a prompt, then the next) moves its own scope on with now().
class Scope {
   public:
    explicit Scope(const Table& t);
    ~Scope();
    void now(const Table& t);
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    int depth_;
};

const Table* open();  // the innermost open offer, nullptr when no wait is open
// Changes whenever the open offer does, so a reader can skip an unchanged one cheaply.
uint32_t version();
void reset();  // at power-on: nothing open

}  // namespace offer
