/*
 * Paints each check box of a result grid again over the style's own box, using colours from the
 * view's palette. It also sends Space or Select on a non-checkable cell to the first checkable
 * cell of the same row.
 */
#include "ui/GridCheckDelegate.h"

#include "ui/FieldColors.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

CGridCheckDelegate::Colours CGridCheckDelegate::IndicatorColours(const QPalette& view) {
    const QColor box = view.color(QPalette::Active, QPalette::Base);
    // The frame and the tick share this ink: the text colour made readable against the box colour.
    const QColor ink = FieldColors::Readable(view.color(QPalette::Active, QPalette::Text), box);
    return {box, ink, ink};
}

void CGridCheckDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    const QVariant state = index.data(Qt::CheckStateRole);
    // A cell with no check-state data has no box, so the base painting stands alone.
    if (!state.isValid())
        return;
    // The style has drawn the cell with its box; the box is drawn again over
    // it, in the same place, in the view's own colours (not the row's).
    QStyleOptionViewItem cell(option);
    // Filling the option as the style did makes subElementRect return the same rectangle the style
    // painted its box in.
    initStyleOption(&cell, index);
    const QWidget* widget = cell.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    // The half-pixel inset puts the 1-pixel antialiased frame on pixel centres.
    const QRectF r = QRectF(style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &cell, widget))
                         .adjusted(0.5, 0.5, -0.5, -0.5);
    // Below 4 pixels the tick's proportions collapse, so the style's own box stays.
    if (r.width() < 4 || r.height() < 4)
        return;
    const Colours c = IndicatorColours(option.palette);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(c.frame, 1.0));
    painter->setBrush(c.box);
    painter->drawRect(r);
    if (state.toInt() == Qt::Checked) {
        QPainterPath tick;
        tick.moveTo(r.left() + r.width() * 0.22, r.top() + r.height() * 0.52);
        tick.lineTo(r.left() + r.width() * 0.42, r.top() + r.height() * 0.74);
        tick.lineTo(r.left() + r.width() * 0.80, r.top() + r.height() * 0.26);
        // The pen width scales with the box: a 15-pixel box gives max(1.5, 2.25) = 2.25; boxes
        // under 10 pixels keep 1.5.
        painter->setPen(
            QPen(c.tick, std::max(1.5, r.height() * 0.15), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(tick);
    } else if (state.toInt() == Qt::PartiallyChecked) {
        // A partial state is drawn as a centred square half the box's width and height.
        painter->fillRect(
            r.adjusted(r.width() * 0.25, r.height() * 0.25, -r.width() * 0.25, -r.height() * 0.25), c.tick);
    }
    painter->restore();
}

bool CGridCheckDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                     const QStyleOptionViewItem& option, const QModelIndex& index) {
    const auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
    // Only a non-checkable cell is redirected; a checkable one takes the key through the base
    // class.
    if (key && (key->key() == Qt::Key_Space || key->key() == Qt::Key_Select) && index.isValid() &&
        !(index.flags() & Qt::ItemIsUserCheckable)) {
        // The row's check column takes the key; without one the key is the view's.
        for (int c = 0; c < index.model()->columnCount(index.parent()); ++c) {
            // The leftmost checkable column wins, and the base class toggles it through the
            // model's setData.
            const QModelIndex box = index.siblingAtColumn(c);
            if (box.flags() & Qt::ItemIsUserCheckable)
                return QStyledItemDelegate::editorEvent(event, model, option, box);
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
