#pragma once

#include <QString>
#include <functional>

// The trace hook through which the engine writes its trace lines. Nothing is
// written until the application installs a sink (it does so only when the
// "Logfile" option is on).
using TraceSink = std::function<void(const QString&)>;

void SetTraceSink(TraceSink sink);
bool TraceEnabled();
void WriteLog(const QString& text);
