// The JSON of the table service, of any bytes: an entity or a list of them
// is read, written as the client would send it back, and read again. Reading
// never crashes, and after one trip the written form no longer changes:
// what the client wrote, it reads back as the same entity.
#include "cloud/TableJson.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void RoundTrip(const TableEntity& read) {
    const QByteArray written = TableJson::WriteEntity(read);
    TableEntity again;
    if (!TableJson::ParseEntity(written, again))
        std::abort();
    if (again.partitionKey != read.partitionKey || again.rowKey != read.rowKey ||
        again.properties.size() != read.properties.size())
        std::abort();
    if (TableJson::WriteEntity(again) != written)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray json(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TableEntity entity;
    if (TableJson::ParseEntity(json, entity))
        RoundTrip(entity);
    std::vector<TableEntity> list;
    if (TableJson::ParseEntityList(json, list))
        for (const TableEntity& e : list)
            RoundTrip(e);
    return 0;
}
