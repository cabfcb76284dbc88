/*
 * Builds the cloud connection settings from the stored profile: the passphrase as bytes, the table
 * and blob endpoints with surrounding whitespace trimmed, the timeout, and the working folder the
 * caller passes in.
 */
#include "cloud/CloudSettings.h"

#include "platform/ProfileKeys.h"
#include "platform/StartupConfig.h"

CloudConnectSettings CloudConnectSettingsFrom(const Settings& settings, const QString& workingFolder) {
    CloudConnectSettings s;
    s.workingFolder = workingFolder;
    s.passPhrase = PassPhraseBytes(ProfileKeys::kCloudPassPhrase.Get(settings));
    s.tableEndpoint = ProfileKeys::kCloudTableEndpoint.Get(settings).trimmed();
    s.blobEndpoint = ProfileKeys::kCloudBlobEndpoint.Get(settings).trimmed();
    s.timeoutSeconds = ProfileKeys::kCloudTimeout.Get(settings);
    return s;
}
