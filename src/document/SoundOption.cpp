/*
 * Derives the sound mode from the settings and pairs it with the project's noise distance and wall
 * count. Example: sound pressure on with A-weighting gives 1 + 10 = 11; neither gives 0.
 */
#include "document/SoundOption.h"

#include "document/TARVIKDoc.h"
#include "fandata/ReflectingWalls.h"
#include "platform/ProfileKeys.h"

int SoundOption(const Settings* settings) {
    if (!settings)
        return 0;
    return (ProfileKeys::kSoundPressure.Get(*settings) != 0 ? 1 : 0) + (AWeighted(settings) ? 10 : 0);
}

bool AWeighted(const Settings* settings) {
    // Only a stored value of exactly 1 counts as A-weighted.
    return settings && ProfileKeys::kAWeighted.Get(*settings) == 1;
}

QString SoundUnit(const Settings* settings) {
    return AWeighted(settings) ? QStringLiteral("dB(A)") : QStringLiteral("dB");
}

SoundConditions DocumentSoundConditions(const CTARVIKDoc& doc) {
    return SoundConditions::Of(SoundOption(doc.Context().settings), doc.m_dNoiseDistance,
                               ReflectingWalls::Count(doc.m_dWalls));
}
