#pragma once

#include "Emulator.h"

#include "cloud/MyTable.h"

#include <QDir>
#include <QString>

// The trial's cloud: the storage emulator whose address file lies in the
// trial's state folder, and the branch of the demo catalogue's main
// configuration (COMPANY=1) with its container.
namespace TrialCloud {

constexpr const char* kBranchId = "00001";
constexpr const char* kContainer = "txp00001";

// Points Emulator at <state>/azurite.env; false when no emulator is there.
inline bool Use(const QString& state) {
    qputenv("BRISANTO_AZURITE_ENV", QDir(state).filePath(QStringLiteral("azurite.env")).toLocal8Bit());
    return Emulator::Get().tablePort > 0 && Emulator::Get().blobPort > 0;
}

} // namespace TrialCloud
