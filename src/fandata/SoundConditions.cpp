#include "fandata/SoundConditions.h"

#include "fandata/FanMultiResult.h"
#include "fandata/ReflectingWalls.h"

SoundConditions SoundConditions::Of(int mode, double distance, int walls) {
    const bool pressure = mode == 1 || mode == 11;
    return pressure ? SoundConditions{mode, distance, walls} : SoundConditions{mode, 0, 0};
}

std::optional<SoundConditions> RecordSoundConditions(const FANMULTIRESULT& r) {
    const double mode = Num(r[FMR_SOUND_MODE]) - 1;
    if (mode != 0 && mode != 1 && mode != 10 && mode != 11)
        return std::nullopt;
    // Walls a damaged file gives read as none, which then matches no
    // pressure worked out with walls, and the level is worked out again.
    return SoundConditions::Of(static_cast<int>(mode), Num(r[FMR_SOUND_DISTANCE]),
                               ReflectingWalls::Count(Num(r[FMR_SOUND_WALLS])));
}

void SetRecordSoundConditions(FanResultSlots& v, const SoundConditions& c) {
    v[FMR_SOUND_MODE] = static_cast<double>(c.mode + 1);
    v[FMR_SOUND_DISTANCE] = c.distance;
    v[FMR_SOUND_WALLS] = static_cast<double>(c.walls);
}

void SetRecordSoundConditions(FANMULTIRESULT& r, const SoundConditions& c) {
    SetRecordSoundConditions(r.m_var, c);
}
