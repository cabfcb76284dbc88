// Replies of the storage service and of the counter service, of any bytes,
// are read without fault.
#include "cloud/StorageError.h"
#include "cloud/TableJson.h"
#include "cloud/WSEcho.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::vector<TableEntity> list;
    TableJson::ParseEntityList(bytes, list);
    TableEntity entity;
    TableJson::ParseEntity(bytes, entity);
    std::vector<QString> names;
    TableJson::ParseTableNames(bytes, names);
    StorageError::Text(bytes, {}, 500);
    const QString text = QString::fromUtf8(bytes);
    ExtractJsonValue(text, QStringLiteral("GetCounter2Result"));
    ExtractJsonValue(text, QStringLiteral("GetCounterResult"));
    return 0;
}
