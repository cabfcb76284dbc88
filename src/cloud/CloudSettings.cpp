#include "cloud/CloudSettings.h"

#include "platform/Settings.h"
#include "platform/StartupConfig.h"

CloudConnectSettings CloudConnectSettingsFrom(const Settings& settings, const QString& workingFolder) {
    const QString options = QStringLiteral("Options");
    CloudConnectSettings s;
    s.workingFolder = workingFolder;
    s.passPhrase =
        PassPhraseBytes(settings.GetProfileString(options, QLatin1String(CloudSettingKeys::kPassPhrase)));
    s.tableEndpoint =
        settings.GetProfileString(options, QLatin1String(CloudSettingKeys::kTableEndpoint)).trimmed();
    s.blobEndpoint =
        settings.GetProfileString(options, QLatin1String(CloudSettingKeys::kBlobEndpoint)).trimmed();
    s.timeoutSeconds = settings.GetProfileInt(options, QLatin1String(CloudSettingKeys::kTimeout), 60);
    return s;
}
