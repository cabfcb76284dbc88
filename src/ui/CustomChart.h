#pragma once

#include <QChart>
#include <array>

class CCustomAxisY;
class CCustomYAxisBase;

// The chart of every chart view of the program. Beside the primary (left)
// and secondary (right) value axes it takes up to ten extra value axes right
// of the plot, narrows the plot to make room for them, and keeps the plot
// rectangle fixed between layouts so that changing ranges and label widths
// do not make the plot jump.
class CCustomChart : public QChart {
    Q_OBJECT
public:
    static constexpr int kMaxCustomAxes = 10;
    static constexpr int kPrimaryAxisId = 0;
    static constexpr int kSecondaryAxisId = 1;
    static constexpr int kFirstCustomAxisId = 11;
    // Band of each extra axis: its width plus this gap (negative when compact).
    static constexpr double kAxisGap = 38;
    static constexpr double kCompactAxisGap = -5;
    // Width given to an extra axis that has none yet.
    static constexpr double kDefaultAxisWidth = 16;

    explicit CCustomChart(QGraphicsItem* parent = nullptr);

    // Installs the value axes left and right of the plot (ids 0 and 1).
    void SetPrimaryAxisY(CCustomYAxisBase* axis);
    void SetSecondaryAxisY(CCustomYAxisBase* axis);
    CCustomYAxisBase* PrimaryAxisY() const { return m_pPrimary; }
    CCustomYAxisBase* SecondaryAxisY() const { return m_pSecondary; }

    // A new extra axis with the next free id (11 upward), or null when the
    // chart already has ten.
    CCustomAxisY* AddCustomAxisY();
    // The axis of an id: 0 primary, 1 secondary, 11 and up extra; else null.
    QAbstractAxis* AxisById(int id) const;
    CCustomAxisY* CustomAxisInSlot(int slot) const;

    // Lays the chart out: Qt's layout first, then our plot rectangle; twice
    // when the layout is dirty. The result is kept until the next layout,
    // which a resize, a new axis or a change of compact mode brings; call it
    // after changing titles or the legend.
    void RecalcLayout();
    // The plot rectangle to use; false when Qt's own one applies.
    bool CalcPlotArea(QRectF& rect);
    // Where an axis is drawn; empty for an axis not on this chart.
    QRectF GetAxisRect(const QAbstractAxis* axis) const;

    // Compact mode: tighter extra-axis bands, no tick marks on them.
    void SetCompactMode(bool compact);
    bool IsCompactMode() const { return m_bCompact; }
    // Tells the chart that an axis range changed: the next layout runs twice.
    void OnScaleChanged() { m_bLayoutDirty = 1; }

    bool IsLayoutDirty() const { return m_bLayoutDirty != 0; }
    QRectF CachedPlotArea() const;

protected:
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;

private:
    void KitLayout();
    // One layout on the next turn of the event loop for any number of calls.
    void ScheduleLayout();
    void ActivateLayout(const QRectF& plot);
    double SecondaryBandWidth();

    std::array<int, kMaxCustomAxes> m_nCustomAxisIds;
    int m_bInLayout = 0;
    int m_bLayoutDirty = 1;
    double m_dPlotLeft = 0, m_dPlotRight = 0, m_dPlotTop = 0, m_dPlotBottom = 0;
    bool m_bCompact = false;
    bool m_bLayoutPending = false;
    CCustomYAxisBase* m_pPrimary = nullptr;
    CCustomYAxisBase* m_pSecondary = nullptr;
    // Qt's own plot rectangle and secondary-axis band of the current layout.
    QRectF m_rcKitPlot;
    double m_dSecondaryWidth = 0;
};
