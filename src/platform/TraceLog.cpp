/*
 * Keeps one process-wide sink, created on first use. While it is empty, tracing is off and
 * WriteLog does nothing.
 */
#include "platform/TraceLog.h"

#include <utility>

namespace {
TraceSink& Sink() {
    static TraceSink sink;
    return sink;
}
} // namespace

void SetTraceSink(TraceSink sink) { Sink() = std::move(sink); }

bool TraceEnabled() { return static_cast<bool>(Sink()); }

void WriteLog(const QString& text) {
    if (auto& sink = Sink())
        sink(text);
}
