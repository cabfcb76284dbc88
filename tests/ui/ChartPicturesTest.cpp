// The chart pictures a page hands to the report, and the one error path of
// a picture that cannot be written.
#include "ui/ChartPictures.h"
#include "platform/RecordingMessageSink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kFailure = QStringLiteral("Errore nel salvataggio del file bmp del grafico");

QImage Picture() {
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(QColor(0, 128, 0));
    return image;
}

TEST(ChartPictures, EachPictureIsABitmapOfItsOwn) {
    ChartPictures pictures;
    RecordingMessageSink messages;
    const ChartPictures::Saved first = pictures.Save("grafico1-2-3-0-", Picture(), &messages, kFailure);
    const ChartPictures::Saved second = pictures.Save("grafico1-2-3-0-", Picture(), &messages, kFailure);
    EXPECT_TRUE(first.written);
    EXPECT_TRUE(second.written);
    EXPECT_NE(first.path, second.path);
    EXPECT_TRUE(QFileInfo(first.path).fileName().startsWith("grafico1-2-3-0-"));
    const QImage read(first.path, "BMP");
    EXPECT_EQ(read.size(), QSize(30, 20));
    EXPECT_EQ(read.pixelColor(5, 5), QColor(0, 128, 0));
    EXPECT_TRUE(messages.Texts().isEmpty());
}

// A picture that cannot be written: the one message, once, and no file the
// report could take for the picture.
TEST(ChartPictures, APictureNotWrittenIsSaidAndLeavesNoFile) {
    {
        ChartPictures pictures;
        RecordingMessageSink messages;
        const ChartPictures::Saved saved = pictures.Save("grafico", QImage(), &messages, kFailure);
        EXPECT_FALSE(saved.written);
        EXPECT_EQ(messages.Texts(), QStringList{kFailure});
        EXPECT_FALSE(saved.path.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(saved.path));
        EXPECT_TRUE(QFileInfo(saved.path).dir().entryList(QDir::Files).isEmpty());
    }
    // No folder for the pictures (the temporary folder is a file): nothing
    // is written anywhere, the working folder included.
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    QFile notAFolder(work.filePath("tmp"));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    const QString oldWork = QDir::currentPath();
    const bool hadTmp = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray oldTmp = qgetenv("TMPDIR");
    QDir::setCurrent(work.path());
    qputenv("TMPDIR", notAFolder.fileName().toLocal8Bit());
    ChartPictures pictures;
    RecordingMessageSink messages;
    const ChartPictures::Saved saved = pictures.Save("grafico", Picture(), &messages, kFailure);
    if (hadTmp)
        qputenv("TMPDIR", oldTmp);
    else
        qunsetenv("TMPDIR");
    QDir::setCurrent(oldWork);
    EXPECT_FALSE(saved.written);
    EXPECT_EQ(messages.Texts(), QStringList{kFailure});
    EXPECT_EQ(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"tmp"});
}

} // namespace
