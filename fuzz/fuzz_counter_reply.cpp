// A reply of the counter service, of any bytes, read for every request kind
// and form. Any reply ends in a number or in none, never a crash; a number
// found is the whole text of the kind's member.
#include "cloud/WSEcho.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (int kind : {CWSEcho::kCounterValue, CWSEcho::kReseed, CWSEcho::kAddRecord, CWSEcho::kClientCheck}) {
        for (int form : {1, 2}) {
            const CounterReply reply = ReadCounterReply(body, kind, form);
            if (!reply.found && reply.value != 0)
                std::abort();
        }
    }
    // No member at all for a request that is none of the kinds.
    if (ReadCounterReply(body, CWSEcho::kIdle, 1).found)
        std::abort();
    return 0;
}
