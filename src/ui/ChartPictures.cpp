#include "ui/ChartPictures.h"

#include "platform/MessageSink.h"
#include "report/ChartImageFolder.h"

#include <QFile>
#include <QImage>

ChartPictures::ChartPictures() = default;
ChartPictures::~ChartPictures() = default;

ChartPictures::Saved ChartPictures::Save(const QString& stem, const QImage& image, MessageSink* messages,
                                         const QString& failure) {
    if (!m_folder)
        m_folder = std::make_unique<ChartImageFolder>();
    Saved saved;
    saved.path = m_folder->NewImagePath(stem, QStringLiteral("bmp"));
    // Without its folder the path names no place of ours: nothing is written.
    saved.written = m_folder->IsValid() && image.save(saved.path, "BMP");
    if (!saved.written) {
        // A file begun and not finished is no picture.
        if (m_folder->IsValid())
            QFile::remove(saved.path);
        ShowMessageTo(messages, failure);
    }
    return saved;
}
