#include "document/SoundOption.h"

#include "platform/Settings.h"

int SoundOption(const Settings* settings) {
    if (!settings)
        return 0;
    const QString options = QStringLiteral("Options");
    return (settings->GetProfileInt(options, QStringLiteral("SoundP"), 0) != 0 ? 1 : 0) +
           (settings->GetProfileInt(options, QStringLiteral("DB"), 0) == 1 ? 10 : 0);
}
