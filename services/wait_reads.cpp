// The wait's declaration handed to the polls beneath, for as long as it is open.
#include "wait_reads.h"

#include "platform/poll.h"

wait_reads::wait_reads(reads what, held_press press)
    : depth_(poll::begin_wait(static_cast<int>(what), press == held_press::answers_once)) {}

wait_reads::~wait_reads() { poll::end_wait(depth_); }
