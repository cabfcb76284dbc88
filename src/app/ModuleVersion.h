#pragma once

#include <QString>
#include <cstdint>

// The version of the program file. Linux executables carry no version
// resource, so the program's own version is the one fixed at build time;
// the reader keeps the fixed-information form (signature, file version in
// two 32-bit halves) the version check works with.
class CModuleVersion {
public:
    static constexpr uint32_t kSignature = 0xFEEF04BD;

    struct FixedFileInfo {
        uint32_t dwSignature = 0;
        uint32_t dwFileVersionMS = 0;
        uint32_t dwFileVersionLS = 0;
        uint32_t dwProductVersionMS = 0;
        uint32_t dwProductVersionLS = 0;
    };

    // Reads the version of programFile: the build-time version of this
    // program. An empty path gives no version.
    bool GetFileVersionInfo(const QString& programFile);
    // Sets the version from a dotted text of up to four numbers; false (and
    // no valid version) when the text holds no number.
    bool SetFromText(const QString& version);

    bool IsValid() const { return m_info.dwSignature == kSignature; }
    const FixedFileInfo& Info() const { return m_info; }

    // "%d.%d.%d.%d" with fourParts, else "%d.%d.%d"; empty without a version.
    QString VersionText(bool fourParts) const;

private:
    FixedFileInfo m_info;
};
