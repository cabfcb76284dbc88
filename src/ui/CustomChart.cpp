/*
 * Lays out a Qt chart that carries up to ten extra value axes right of the plot. A layout first
 * lets Qt place the plot on its own, measures what Qt keeps right of the plot, then narrows the
 * plot by the extra axes' bands and places each extra axis beyond the secondary one.
 * m_nCustomAxisIds maps slots to axis ids, -1 marking a free slot. After a layout the plot edges
 * are cached and CalcPlotArea returns them until the next one; a range change sets the dirty flag
 * so that the next layout runs twice.
 */
#include "ui/CustomChart.h"

#include "ui/CustomAxisY.h"

#include <QGraphicsLayout>
#include <algorithm>

CCustomChart::CCustomChart(QGraphicsItem* parent) : QChart(parent) {
    // -1 marks each slot as free.
    m_nCustomAxisIds.fill(-1);
}

void CCustomChart::SetPrimaryAxisY(CCustomYAxisBase* axis) {
    // The old axis leaves the chart before the new one goes in, so only one primary axis stays
    // attached.
    if (m_pPrimary)
        removeAxis(m_pPrimary);
    m_pPrimary = axis;
    addAxis(axis, Qt::AlignLeft);
    connect(axis, &QValueAxis::rangeChanged, this, &CCustomChart::OnScaleChanged);
    ScheduleLayout();
}

void CCustomChart::SetSecondaryAxisY(CCustomYAxisBase* axis) {
    if (m_pSecondary)
        removeAxis(m_pSecondary);
    m_pSecondary = axis;
    addAxis(axis, Qt::AlignRight);
    connect(axis, &QValueAxis::rangeChanged, this, &CCustomChart::OnScaleChanged);
    ScheduleLayout();
}

CCustomAxisY* CCustomChart::CustomAxisInSlot(int slot) const {
    if (slot < 0 || slot >= kMaxCustomAxes || m_nCustomAxisIds[slot] < 0)
        return nullptr;
    return qobject_cast<CCustomAxisY*>(AxisById(m_nCustomAxisIds[slot]));
}

QAbstractAxis* CCustomChart::AxisById(int id) const {
    if (id == kPrimaryAxisId)
        return m_pPrimary;
    if (id == kSecondaryAxisId)
        return m_pSecondary;
    for (QAbstractAxis* axis : axes(Qt::Vertical))
        if (auto* custom = qobject_cast<CCustomAxisY*>(axis); custom && custom->Id() == id)
            return custom;
    return nullptr;
}

CCustomAxisY* CCustomChart::AddCustomAxisY() {
    // Example: with slots holding 11 and 12 and the rest -1, the third slot is taken and the new
    // id is 13, one above the highest in use and never below 11.
    auto free = std::find(m_nCustomAxisIds.begin(), m_nCustomAxisIds.end(), -1);
    if (free == m_nCustomAxisIds.end())
        return nullptr;
    int id = kFirstCustomAxisId;
    for (int used : m_nCustomAxisIds)
        id = std::max(id, used + 1);
    auto* axis = new CCustomAxisY(this, id);
    axis->SetCompact(m_bCompact);
    // Hidden from Qt's layout and painting; the chart draws it itself.
    axis->setVisible(false);
    addAxis(axis, Qt::AlignRight);
    *free = id;
    connect(axis, &QValueAxis::rangeChanged, this, &CCustomChart::OnScaleChanged);
    m_bLayoutDirty = 1;
    ScheduleLayout();
    return axis;
}

void CCustomChart::SetCompactMode(bool compact) {
    m_bCompact = compact;
    for (int slot = 0; slot < kMaxCustomAxes; ++slot)
        if (CCustomAxisY* axis = CustomAxisInSlot(slot))
            axis->SetCompact(compact);
    m_bLayoutDirty = 1;
    ScheduleLayout();
}

void CCustomChart::ScheduleLayout() {
    // Any number of calls before the event loop turns yield a single queued layout.
    if (m_bLayoutPending)
        return;
    m_bLayoutPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A RecalcLayout that ran meanwhile, such as on a resize, clears the flag so the
            // queued call does nothing; a chart of empty size is not laid out.
            if (m_bLayoutPending && !size().isEmpty())
                RecalcLayout();
            m_bLayoutPending = false;
        },
        Qt::QueuedConnection);
}

QRectF CCustomChart::CachedPlotArea() const {
    return QRectF(QPointF(m_dPlotLeft, m_dPlotTop), QPointF(m_dPlotRight, m_dPlotBottom));
}

void CCustomChart::ActivateLayout(const QRectF& plot) {
    setPlotArea(plot);
    if (layout()) {
        layout()->invalidate();
        layout()->activate();
    }
}

double CCustomChart::SecondaryBandWidth() {
    // Everything Qt keeps right of its plot: the secondary axis with its
    // title, and room for the last label of the X axis. The extra axes go
    // beyond it, so they cannot run into anything Qt draws there.
    qreal left = 0, top = 0, right = 0, bottom = 0;
    if (layout())
        layout()->getContentsMargins(&left, &top, &right, &bottom);
    // Starts from the chart's right edge inside its margins and the layout's content margins; a
    // legend attached on the right ends the band at its left side instead.
    double edge = rect().right() - margins().right() - right;
    if (legend()->isVisible() && legend()->isAttachedToChart() && legend()->alignment() == Qt::AlignRight)
        edge = legend()->geometry().left();
    return std::max(0.0, edge - plotArea().right());
}

void CCustomChart::KitLayout() {
    for (int slot = 0; slot < kMaxCustomAxes; ++slot)
        if (CCustomAxisY* axis = CustomAxisInSlot(slot))
            axis->SetWidth(axis->IsShown() ? axis->MeasureWidth() : 0);

    // An empty plot rectangle hands the layout back to Qt, so plotArea() below is Qt's own
    // rectangle.
    ActivateLayout(QRectF());
    m_dSecondaryWidth = SecondaryBandWidth();
    m_rcKitPlot = plotArea();

    QRectF plot = m_rcKitPlot;
    if (CalcPlotArea(plot))
        ActivateLayout(plot);

    // Each extra axis stands beyond the secondary axis, one band further out
    // per axis: the gap first, then its line, ticks and labels.
    const double gap = m_bCompact ? kCompactAxisGap : kAxisGap;
    double offset = m_dSecondaryWidth;
    // Example: secondary band 40, widths 50 and 60, gap 38: lines at 78 and 166. Compact, gap −5:
    // lines at 40 and 85, the negative gap pulling each next band inward.
    for (int slot = 0; slot < kMaxCustomAxes; ++slot) {
        CCustomAxisY* axis = CustomAxisInSlot(slot);
        if (!axis)
            break;
        // A zero-width axis is placed at the current offset but takes no room.
        if (axis->Width() <= 0) {
            axis->CalcAxisPosition(plot, offset);
            continue;
        }
        offset += std::max(0.0, gap);
        axis->CalcAxisPosition(plot, offset);
        offset += axis->Width() + std::min(0.0, gap);
    }
}

void CCustomChart::RecalcLayout() {
    m_bLayoutPending = false;
    // Makes CalcPlotArea compute afresh instead of returning the cached rectangle.
    m_bInLayout = 1;
    KitLayout();
    // While dirty, CalcPlotArea refuses and the first pass keeps Qt's plot; clearing the flag lets
    // the second pass narrow it with the new widths.
    if (m_bLayoutDirty) {
        m_bLayoutDirty = 0;
        KitLayout();
    }
    m_bInLayout = 0;
    const QRectF plot = plotArea();
    m_dPlotLeft = plot.left();
    m_dPlotRight = plot.right();
    m_dPlotTop = plot.top();
    m_dPlotBottom = plot.bottom();
    // From here on Qt keeps this rectangle until the next layout.
    ActivateLayout(plot);
}

bool CCustomChart::CalcPlotArea(QRectF& rect) {
    // Outside a layout a cached, non-degenerate rectangle wins, so Qt's own relayouts keep the
    // plot still.
    if (!m_bInLayout && m_dPlotLeft != m_dPlotRight && m_dPlotTop != m_dPlotBottom) {
        rect = CachedPlotArea();
        return true;
    }
    // Qt's rectangle applies while dirty, before the first layout, without extra axes, or at size
    // zero.
    if (m_bLayoutDirty || m_rcKitPlot.isEmpty() || m_nCustomAxisIds[0] < 0 || size().isEmpty())
        return false;

    CCustomAxisY* first = CustomAxisInSlot(0);
    // A first axis with no width yet gets the default width; this pass then narrows only when a
    // second axis exists, which also gets the default if it has no width.
    if (!first || first->Width() <= 0) {
        if (first)
            first->SetWidth(kDefaultAxisWidth);
        if (m_nCustomAxisIds[1] < 0)
            return false;
        CCustomAxisY* second = CustomAxisInSlot(1);
        if (!second || second->Width() <= 0) {
            if (!second)
                return false;
            second->SetWidth(kDefaultAxisWidth);
        }
    }

    // Qt's plot rectangle already leaves out the margins, the title, the
    // legend and the primary and secondary axes; the extra axes come off
    // its right side.
    const double gap = m_bCompact ? kCompactAxisGap : kAxisGap;
    double sum = 0;
    for (int slot = 0; slot < kMaxCustomAxes && m_nCustomAxisIds[slot] >= 0; ++slot) {
        CCustomAxisY* axis = CustomAxisInSlot(slot);
        if (axis && axis->Width() > 0)
            sum += axis->Width() + gap;
    }
    // Example: widths 50 and 60 with gap 38 take 186 off Qt's right edge; in compact mode 45 + 55
    // = 100.
    rect = m_rcKitPlot;
    rect.setRight(m_rcKitPlot.right() - sum);
    return true;
}

QRectF CCustomChart::GetAxisRect(const QAbstractAxis* axis) const {
    const QRectF plot = plotArea();
    if (!axis)
        return {};
    if (axis == m_pPrimary) {
        auto* base = static_cast<const CCustomYAxisBase*>(axis);
        const double width = base->MeasureWidth();
        return QRectF(plot.left() - width, plot.top(), width, plot.height());
    }
    if (axis == m_pSecondary)
        return QRectF(plot.right(), plot.top(), m_dSecondaryWidth, plot.height());
    auto* custom = qobject_cast<const CCustomAxisY*>(axis);
    // Extra ids start at 11, and the lookup confirms the axis belongs to this chart.
    if (custom && custom->Id() > 10 && AxisById(custom->Id()) == custom)
        return custom->AxisRect();
    return {};
}

void CCustomChart::resizeEvent(QGraphicsSceneResizeEvent* event) {
    QChart::resizeEvent(event);
    // Qt's own resize handling runs first, then the plot is narrowed and cached for the new size.
    RecalcLayout();
}
