/*
 * Holds a version in fixed-information form. Dotted text is parsed into up to four 16-bit numbers,
 * packed two to each 32-bit half, with the product version copied from the file version. The
 * signature then marks it valid, and VersionText unpacks the halves again.
 */
#include "app/ModuleVersion.h"

#include "app/AppVersion.h"

#include <QStringList>

bool CModuleVersion::GetFileVersionInfo(const QString& programFile) {
    m_info = FixedFileInfo();
    if (programFile.isEmpty())
        return false;
    return SetFromText(QString::fromLatin1(AppVersion::ExeVersion()));
}

bool CModuleVersion::SetFromText(const QString& version) {
    m_info = FixedFileInfo();
    const QStringList parts = version.split(QLatin1Char('.'));
    uint16_t v[4] = {0, 0, 0, 0};
    bool any = false;
    for (int i = 0; i < 4 && i < parts.size(); ++i) {
        bool ok = false;
        const uint value = parts[i].trimmed().toUInt(&ok);
        // A part that is not a number or exceeds 0xFFFF stays 0 instead of failing the text:
        // "2.x.7" gives 2.0.7.0.
        if (ok && value <= 0xFFFF) {
            v[i] = static_cast<uint16_t>(value);
            any = true;
        }
    }
    if (!any)
        return false;
    m_info.dwSignature = kSignature;
    // "3.12" packs to 0x0003000C.
    m_info.dwFileVersionMS = (uint32_t(v[0]) << 16) | v[1];
    m_info.dwFileVersionLS = (uint32_t(v[2]) << 16) | v[3];
    m_info.dwProductVersionMS = m_info.dwFileVersionMS;
    m_info.dwProductVersionLS = m_info.dwFileVersionLS;
    return true;
}

QString CModuleVersion::VersionText(bool fourParts) const {
    if (!IsValid())
        return QString();
    const int a = int(m_info.dwFileVersionMS >> 16), b = int(m_info.dwFileVersionMS & 0xFFFF);
    const int c = int(m_info.dwFileVersionLS >> 16), d = int(m_info.dwFileVersionLS & 0xFFFF);
    if (fourParts)
        return QString::asprintf("%d.%d.%d.%d", a, b, c, d);
    return QString::asprintf("%d.%d.%d", a, b, c);
}
