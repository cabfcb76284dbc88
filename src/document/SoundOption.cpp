#include "document/SoundOption.h"

#include "platform/ProfileKeys.h"

int SoundOption(const Settings* settings) {
    if (!settings)
        return 0;
    return (ProfileKeys::kSoundPressure.Get(*settings) != 0 ? 1 : 0) +
           (ProfileKeys::kAWeighted.Get(*settings) == 1 ? 10 : 0);
}
