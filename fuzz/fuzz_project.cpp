// Reads arbitrary bytes as a project file. Any input must end in a project or
// a refusal with a reason, never a crash or an allocation beyond the input;
// a project that was read holds no value a project cannot hold, and writes
// and reads back to the same bytes.
#include "document/ProjectFields.h"
#include "document/ProjectFile.h"
#include "document/ProjectValueCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ProjectFields fields;
    QString reason;
    if (!ProjectFile::FromBytes(bytes, fields, reason))
        return 0;
    if (!ResetImpossibleValues(fields).empty())
        std::abort();
    const QByteArray written = ProjectFile::ToBytes(fields);
    ProjectFields again;
    if (!ProjectFile::FromBytes(written, again, reason) || ProjectFile::ToBytes(again) != written)
        std::abort();
    return 0;
}
