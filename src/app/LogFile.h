#pragma once

#include <QString>
#include <cstdint>

class MessageSink;

// The trace log "logfan.log": lines "%d\t%s" of a millisecond tick count
// and a text, appended while the "Logfile" option is on.
class CLogFile {
public:
    static constexpr const char* kFileName = "logfan.log";

    // Appends one line to path (created when missing, never truncated). An
    // empty text writes nothing. A file that cannot be opened is reported
    // once per path: the trace runs on every step of a selection, so a box
    // per line would make the program unusable.
    void Append(const QString& path, const QString& text, MessageSink* messages);

    // Milliseconds since the system started, as the 32-bit tick count that
    // the lines carry.
    static int32_t TickCount();

private:
    QString m_strWarnedPath;
};
