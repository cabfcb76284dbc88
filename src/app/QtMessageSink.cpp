#include "app/QtMessageSink.h"

#include <QApplication>
#include <QMessageBox>

namespace {
// An application box carries the program's name as caption.
QString CaptionOrDefault(const QString& caption) {
    if (!caption.isEmpty())
        return caption;
    const QString name = QApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Brisanto") : name;
}
} // namespace

void QtMessageSink::ShowMessage(const QString& text, const QString& caption) {
    QMessageBox::information(nullptr, CaptionOrDefault(caption), text, QMessageBox::Ok);
}

bool QtMessageSink::AskYesNo(const QString& text, const QString& caption) {
    return QMessageBox::question(nullptr, CaptionOrDefault(caption), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

void QtMessageSink::ShowWarning(const QString& text, const QString& caption) {
    // A system box with an empty caption shows an empty title, not the program's.
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok);
    box.exec();
}
