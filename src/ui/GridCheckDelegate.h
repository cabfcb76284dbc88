#pragma once

#include <QColor>
#include <QStyledItemDelegate>

// Draws the check boxes of the result grids in the look's own readable
// pair: the box in the field colour (Base), framed and ticked in the text
// colour (Text). The style frames its box in a shade of the window colour,
// which in the dark looks is the box's own colour, and ticks it in the row's
// text colour, which on a coloured row is chosen for the row, not the box.
// In these row grids Space (or Select) toggles the box of the row the
// cursor is on, whichever cell of it is current, through the same setData
// a mouse tick makes.
class CGridCheckDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    struct Colours {
        QColor box;
        QColor frame;
        QColor tick;
    };
    // The colours of a check box in a view with this palette.
    static Colours IndicatorColours(const QPalette& view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};
