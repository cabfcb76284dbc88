// Record criteria of Locate and of recordset filters: any text either parses
// or is refused, and evaluation never reads outside a record.
#include "fandata/RecordCriteria.h"

#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));
    static const QStringList fields{"ID", "COLORE", "ORDINE", "NOTE"};
    static const std::vector<std::vector<Variant>> records{
        {Variant(int32_t{1}), Variant("Red"), Variant(3.5), Variant::Null()},
        {Variant(int32_t{-2}), Variant("O'Brien"), Variant(int32_t{0}), Variant("x")},
        {Variant(int32_t{3})}, // a short record
        {},
    };
    for (bool logic : {false, true}) {
        auto criteria = RecordCriteria::Parse(text, fields, logic);
        if (!criteria)
            continue;
        for (const auto& r : records)
            (void)criteria->Matches(r);
    }
    return 0;
}
