#pragma once

#include <QString>

class Settings;

// The folder of the user's projects, reports, exports and log: "Path"
// "DocPath", resolved like every folder setting and ending with "/". Start-up
// writes its default when the value is empty; without one (no settings, or a
// value emptied since) it is the user's documents folder.
QString DocumentFolderPath(const Settings* settings);
