/*
 * Appends tick-stamped trace lines to a text file, opening it afresh for each line. It reports an
 * unopenable path once, and again only after another path has failed.
 */
#include "app/LogFile.h"

#include "platform/MessageSink.h"

#include <QFile>
#include <ctime>

int32_t CLogFile::TickCount() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const uint64_t ms = uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u;
    // The cast keeps the low 32 bits: 3,000,000,000 ms reads as -1,294,967,296.
    return static_cast<int32_t>(static_cast<uint32_t>(ms));
}

void CLogFile::Append(const QString& path, const QString& text, MessageSink* messages) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        if (m_strWarnedPath != path) {
            m_strWarnedPath = path;
            ShowMessageTo(messages, path);
        }
        return;
    }
    if (!text.isEmpty())
        file.write(QByteArray::number(TickCount()) + '\t' + text.toUtf8() + '\n');
}
