#include "document/SoundOption.h"

#include "document/TARVIKDoc.h"
#include "fandata/ReflectingWalls.h"
#include "platform/ProfileKeys.h"

int SoundOption(const Settings* settings) {
    if (!settings)
        return 0;
    return (ProfileKeys::kSoundPressure.Get(*settings) != 0 ? 1 : 0) +
           (ProfileKeys::kAWeighted.Get(*settings) == 1 ? 10 : 0);
}

SoundConditions DocumentSoundConditions(const CTARVIKDoc& doc) {
    return SoundConditions::Of(SoundOption(doc.Context().settings), doc.m_dNoiseDistance,
                               ReflectingWalls::Count(doc.m_dWalls));
}
