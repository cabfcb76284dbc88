/*
 * Draws an extra value axis that Qt Charts itself keeps hidden. Each axis owns a graphics item
 * parented to the chart; the item asks the axis for its rectangle and hands painting back to
 * Paint. The chart sets that rectangle through CalcAxisPosition, and any change of range, tick
 * count, title, line pen or label colour makes the item announce a geometry change and repaint.
 */
#include "ui/CustomAxisY.h"

#include "ui/CustomChart.h"

#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QPainter>

namespace {

// The chart item that paints one extra axis above the chart background.
class AxisItem : public QGraphicsObject {
public:
    AxisItem(const CCustomAxisY* axis, QGraphicsItem* parent) : QGraphicsObject(parent), m_axis(axis) {
        // Drawn over chart items with a lower z value, such as the background.
        setZValue(10);
    }
    QRectF boundingRect() const override {
        // Labels at the ends stick out by half a line.
        const double h = QFontMetricsF(m_axis->labelsFont()).height();
        // Example: with a label font 14 units high the item reaches 14 above and below the band,
        // so the top and bottom labels, centred on the band's ends, are not clipped.
        return m_axis->AxisRect().adjusted(-1, -h, 1, h);
    }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        m_axis->Paint(*painter);
    }
    // Must run before the rectangle changes, or the scene keeps the old bounds and leaves stale
    // pixels.
    void Changed() { prepareGeometryChange(); }

private:
    const CCustomAxisY* m_axis;
};

} // namespace

CCustomAxisY::CCustomAxisY(CCustomChart* chart, int id)
    : CCustomYAxisBase(chart), m_pChart(chart), m_nId(id) {
    auto* item = new AxisItem(this, chart);
    m_pItem = item;
    auto refresh = [this] {
        if (m_pItem) {
            static_cast<AxisItem*>(m_pItem.data())->Changed();
            m_pItem->update();
        }
    };
    connect(this, &QValueAxis::rangeChanged, this, refresh);
    connect(this, &QValueAxis::tickCountChanged, this, refresh);
    connect(this, &QAbstractAxis::titleTextChanged, this, refresh);
    connect(this, &QAbstractAxis::linePenChanged, this, refresh);
    connect(this, &QAbstractAxis::labelsBrushChanged, this, refresh);
}

CCustomAxisY::~CCustomAxisY() {
    // The guarded pointer is null when the chart's scene already deleted the item, so the item is
    // never deleted twice.
    delete m_pItem;
}

void CCustomAxisY::SetShown(bool shown) {
    m_bShown = shown;
    if (m_pItem)
        m_pItem->setVisible(shown);
}

void CCustomAxisY::CalcAxisPosition(const QRectF& plot, double offset) {
    if (!m_pChart)
        return;
    m_dOffset = offset;
    if (m_pItem)
        static_cast<AxisItem*>(m_pItem.data())->Changed();
    // A compact axis draws no tick marks, so its band is that much narrower.
    const double width = std::max(0.0, m_dWidth - (m_bCompact ? kTickLength : 0));
    m_rcAxis = QRectF(plot.right() + offset, plot.top(), width, plot.height());
    if (m_pItem)
        m_pItem->update();
}

void CCustomAxisY::Paint(QPainter& painter) const {
    // Nothing is drawn for a hidden axis, an unplaced one, or an empty or inverted range, which
    // would divide by zero below.
    if (!m_bShown || m_rcAxis.isEmpty() || max() <= min())
        return;
    const QRectF& r = m_rcAxis;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(linePen());
    painter.drawLine(QPointF(r.left(), r.top()), QPointF(r.left(), r.bottom()));

    const double tick = m_bCompact ? 0 : kTickLength;
    const QFontMetricsF metrics(labelsFont());
    painter.setFont(labelsFont());
    for (double value : TickValues()) {
        // Linear map of value to height: range 0 to 100 on a band from 10 to 210 puts 25 at 210 −
        // 0.25 × 200 = 160.
        const double y = r.bottom() - (value - min()) / (max() - min()) * r.height();
        painter.setPen(linePen());
        if (tick > 0)
            painter.drawLine(QPointF(r.left(), y), QPointF(r.left() + tick, y));
        if (labelsVisible()) {
            painter.setPen(QPen(labelsBrush().color()));
            const QString text = FormatLabel(value);
            const QRectF box(r.left() + tick + kLabelPad, y - metrics.height() / 2,
                             metrics.horizontalAdvance(text) + 1, metrics.height());
            painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
        }
    }

    if (isTitleVisible() && !titleText().isEmpty()) {
        // Reads top to bottom, at the outer edge of the band, as Qt does for
        // the secondary axis.
        painter.setFont(titleFont());
        painter.setPen(QPen(titleBrush().color()));
        const double h = QFontMetricsF(titleFont()).height();
        // Rotating by 90° about a point one line inside the right edge makes the title run
        // downward, centred on the band's height.
        painter.translate(r.right() - h, r.center().y());
        painter.rotate(90);
        painter.drawText(QRectF(-r.height() / 2, -h, r.height(), h), Qt::AlignCenter, titleText());
    }
    painter.restore();
}
