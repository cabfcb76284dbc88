/*
 * Paints a label's picture scaled down to fit its contents, centred across and aligned to the top;
 * with no picture the label acts as a plain QLabel.
 */
#include "ui/PictureLabel.h"

#include <QPainter>

namespace {
constexpr int kMinimumHeight = 60;
}

QSize CPictureLabel::minimumSizeHint() const {
    // With a picture, the layout may shrink the label to zero width and 60 pixels high.
    return pixmap().isNull() ? QLabel::minimumSizeHint() : QSize(0, kMinimumHeight);
}

void CPictureLabel::paintEvent(QPaintEvent* event) {
    const QPixmap picture = pixmap();
    if (picture.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    const QRect room = contentsRect();
    QSize size = picture.size();
    if (size.width() > room.width() || size.height() > room.height())
        size.scale(room.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), size);
    // Centred across, at the top of the room left below the buttons.
    target.moveCenter(room.center());
    target.moveTop(room.top());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, picture);
}
