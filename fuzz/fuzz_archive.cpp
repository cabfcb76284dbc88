// Reads an archive as a project file would: a sequence of values whose kinds
// the input itself chooses. Any input must end in values or a clean
// CArchiveException, never a crash or an allocation beyond the input.
#include "platform/Archive.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CArchive ar(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        while (!ar.AtEnd()) {
            uint8_t kind = 0;
            ar >> kind;
            switch (kind % 8) {
            case 0: {
                QString s;
                ar >> s;
                break;
            }
            case 1: {
                // An array of strings, as the project file keeps them.
                const uint64_t n = ar.ReadCount(1);
                for (uint64_t i = 0; i < n; ++i)
                    ar.ReadString();
                break;
            }
            case 2: {
                COleDateTime d;
                ar >> d;
                d.ToQDateTime();
                break;
            }
            case 3: {
                double x;
                ar >> x;
                break;
            }
            case 4: {
                int32_t i;
                ar >> i;
                break;
            }
            case 5: {
                uint16_t w;
                ar >> w;
                break;
            }
            case 6: {
                // An array of fixed 3144-byte records.
                const uint64_t n = ar.ReadCount(3144);
                for (uint64_t i = 0; i < n; ++i) {
                    char record[3144];
                    ar.Read(record, sizeof record);
                }
                break;
            }
            default:
                ar.ReadCount();
                break;
            }
        }
    } catch (const CArchiveException&) {
    }
    return 0;
}
