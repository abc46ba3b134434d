// The open wait's offer, as a stack of the scopes that declared one.
#include "offer.h"

namespace offer {

namespace {

constexpr int MAX_DEPTH = 8;  // waits nest two deep in the game; the rest is room
const Table* stack[MAX_DEPTH];
int depth = 0;  // scopes open, counted beyond MAX_DEPTH too so they close in step
uint32_t changes = 0;

}  // namespace

Scope::Scope(const Table& t) : depth_(depth) {
    if (depth < MAX_DEPTH) stack[depth] = &t;
    depth++;
    changes++;
}

Scope::~Scope() {
    depth = depth_;
    changes++;
}

void Scope::now(const Table& t) {
    if (depth_ < MAX_DEPTH && stack[depth_] != &t) {
        stack[depth_] = &t;
        changes++;
    }
}

const Table* open() {
    if (depth == 0) return nullptr;
    return stack[(depth < MAX_DEPTH ? depth : MAX_DEPTH) - 1];
}

uint32_t version() { return changes; }

void reset() {
    depth = 0;
    changes++;
}

}  // namespace offer
