#pragma once

#include "cloud/CloudManager.h"

class Settings;

// The connection settings of the cloud from the "Options" section.
CloudConnectSettings CloudConnectSettingsFrom(const Settings& settings, const QString& workingFolder);
