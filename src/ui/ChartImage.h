#pragma once

#include <QImage>
#include <QSize>

class QChartView;

// The chart of a view painted on white into an image of the given size. The
// chart is laid out at that size for the painting, so a view on a page that
// was never shown (and so never sized) paints whole.
QImage RenderChartImage(QChartView* view, const QSize& size);
