/*
 * Tests the log file writer and the document folder creator on temporary folders. Each appended
 * line is a tick count, a tab and the text, and empty texts are skipped. A file that cannot be
 * opened is reported to the sink only once, however often it is written. Creating the folders
 * twice on the same root must still work.
 */
#include "app/LogFile.h"
#include "app/DocumentFolders.h"
#include "platform/RecordingMessageSink.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(LogFile, AppendsTickAndTextLines) {
    QTemporaryDir dir;
    const QString path = dir.filePath("logfan.log");
    CLogFile log;
    RecordingMessageSink sink;
    const int32_t before = CLogFile::TickCount();
    log.Append(path, "first", &sink);
    // An empty text writes no line, which is why three appends give two lines.
    log.Append(path, "", &sink);
    log.Append(path, "second", &sink);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_EQ(lines.size(), 3); // two lines and the empty rest after the last break
    const QList<QByteArray> first = lines[0].split('\t');
    ASSERT_EQ(first.size(), 2);
    // The stamp must not be earlier than the tick read before the appends, and must be within a
    // minute of it.
    EXPECT_GE(first[0].toLongLong() - before, 0);
    EXPECT_LT(first[0].toLongLong() - before, 60000);
    EXPECT_EQ(first[1], "first");
    EXPECT_TRUE(lines[1].endsWith("\tsecond"));
    EXPECT_TRUE(sink.Messages().empty());
}

TEST(LogFile, UnopenableFileIsReportedOnce) {
    QTemporaryDir dir;
    // A folder where the file should be: it cannot be opened for writing.
    const QString path = dir.filePath("logfan.log");
    ASSERT_TRUE(QDir().mkpath(path));
    CLogFile log;
    RecordingMessageSink sink;
    for (int i = 0; i < 5; ++i)
        log.Append(path, QStringLiteral("line %1").arg(i), &sink);
    // Five failing appends yield a single message, and its text is the path.
    ASSERT_EQ(sink.Messages().size(), 1u);
    EXPECT_EQ(sink.Messages()[0].text, path);
}

TEST(DocumentFolders, CreatesTheFolderTreeAndToleratesExisting) {
    QTemporaryDir dir;
    const QString root = dir.filePath("a/b/Brisanto/FAN/");
    CreateDocumentFolders(root);
    // The second call finds every folder already there and must not fail.
    CreateDocumentFolders(root);
    for (const char* sub : {"WORD", "EXCEL", "PDF", "REQUEST", "Project"})
        EXPECT_TRUE(QDir(root + sub).exists()) << sub;
}
