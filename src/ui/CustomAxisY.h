#pragma once

#include "ui/CustomYAxisBase.h"

#include <QGraphicsObject>
#include <QPointer>
#include <QRectF>

class CCustomChart;

// An extra value axis right of the plot, beyond the secondary one. Qt Charts
// would pack such axes itself; this one is hidden from Qt's layout (series
// still map through its range) and drawn by the chart at the place its layout
// gives it.
class CCustomAxisY : public CCustomYAxisBase {
    Q_OBJECT
public:
    CCustomAxisY(CCustomChart* chart, int id);
    ~CCustomAxisY() override;

    int Id() const { return m_nId; }
    CCustomChart* Chart() const { return m_pChart; }

    // Width of the axis band beside the plot (ticks, labels, title).
    double Width() const { return m_dWidth; }
    void SetWidth(double width) { m_dWidth = width; }

    bool IsCompact() const { return m_bCompact; }
    void SetCompact(bool compact) { m_bCompact = compact; }

    // Shown or hidden on the chart (Qt's own visibility stays off).
    bool IsShown() const { return m_bShown; }
    void SetShown(bool shown);

    // Places the axis: its line stands offset units right of the plot.
    void CalcAxisPosition(const QRectF& plot, double offset);
    double Offset() const { return m_dOffset; }
    QRectF AxisRect() const { return m_rcAxis; }

    // Draws the axis line, ticks, labels and title into its rectangle.
    void Paint(class QPainter& painter) const;

private:
    CCustomChart* m_pChart;
    int m_nId;
    double m_dWidth = 0;
    double m_dOffset = 0;
    bool m_bCompact = false;
    bool m_bShown = true;
    QRectF m_rcAxis;
    // Owned by the chart's scene graph; gone when the chart goes first.
    QPointer<QGraphicsObject> m_pItem;
};
