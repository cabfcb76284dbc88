#pragma once

#include "fandata/FanMultiResult.h"

#include <optional>

// What a sound level is worked out for: the sound mode of the sound
// functions (0 power, 1 pressure, plus 10 when A-weighted) and, for a
// pressure, the distance (m) and the reflecting walls (0 to 3). A power
// does not depend on where it is heard: its distance and walls are 0.
struct SoundConditions {
    int mode = 0;
    double distance = 0;
    int walls = 0;

    static SoundConditions Of(int mode, double distance, int walls);
    bool operator==(const SoundConditions&) const = default;
};

// The conditions a record's sound level was worked out for; none when the
// record does not say (a result of a project saved before it said).
std::optional<SoundConditions> RecordSoundConditions(const FANMULTIRESULT& r);
// Notes beside a record's sound level what it was worked out for.
void SetRecordSoundConditions(FanResultSlots& v, const SoundConditions& c);
void SetRecordSoundConditions(FANMULTIRESULT& r, const SoundConditions& c);
