#pragma once

#include "fandata/SoundConditions.h"

#include <QString>

class CTARVIKDoc;
class Settings;

// The sound mode the selection and the views pass to the sound functions:
// 1 for sound pressure ("Options" "SoundP" not 0), else 0 for sound power,
// plus 10 when "Options" "DB" is 1 (A-weighted). 0 without settings.
int SoundOption(const Settings* settings);

// Whether sound levels are A-weighted: "Options" "DB" is 1. Not without settings.
bool AWeighted(const Settings* settings);

// The unit sound levels are shown and printed in: "dB(A)" when A-weighted,
// else "dB".
QString SoundUnit(const Settings* settings);

// What the document's sound figures are worked out for now: the sound mode
// of the options, and the noise distance and walls of the project.
SoundConditions DocumentSoundConditions(const CTARVIKDoc& doc);
