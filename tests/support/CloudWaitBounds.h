#pragma once

#include "cloud/CloudTimings.h"

#include <QtGlobal>
#include <algorithm>

// How long a cloud test lets the program hold its caller before it calls the
// wait a fault: the program's own limits (CloudTimings, or the time limit a
// test gives a client) plus the one margin below. A bound is never a
// measure of speed; it only tells the waits the program means from the
// ones it must not make.
namespace CloudWaitBounds {

// The program's own work around its waits on a loaded machine: the
// requests that do get answers, the window's steps, the start-up and the
// shut-down, with three test programs, the storage emulator and a sanitizer
// build sharing the cores. The seeded schedules give it to every action of
// a step (and the window's schedule to every silent request as well).
inline constexpr qint64 kLoadedMachineMs = 5000;

// The longest a call that may meet `silentLimits` silent limits is let hold
// its caller: those limits and the margin, the margin at most one whole
// silent limit, so the bound (checked with a less-than) still tells a call
// that met n silent limits from one that met n + 1, which takes at least
// n + 1 limits (the limit never ends early: it counts on a steady clock from
// the last byte that moved).
constexpr qint64 AfterSilentLimits(int silentLimits) {
    return silentLimits * qint64(CloudTimings::kSilentLimitMs) +
           std::min<qint64>(kLoadedMachineMs, CloudTimings::kSilentLimitMs);
}

// The longest a call is let hold its caller when it may wait out a time
// limit of its own (a counter client's, given by the test): that limit and
// the margin.
constexpr qint64 AfterLimit(qint64 limitMs) {
    return limitMs + kLoadedMachineMs;
}

} // namespace CloudWaitBounds
