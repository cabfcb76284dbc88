#pragma once

#include "document/PrintSwitch.h"

#include <QColor>
#include <QString>

// What a report shows: the values behind the template codes. The engine asks,
// the report content (the project document's values) answers. A fake stands
// in for it in tests.
class ReportContent {
public:
    virtual ~ReportContent() = default;

    // "/d<id>": the print-language text of id.
    virtual QString PrintLabel(int id) const = 0;
    // "/v<code>": the text of a value code; may change the current fan.
    virtual QString DocumentValue(int code) = 0;
    // "/c<quantity>": the curve-table text of a quantity at a template row.
    virtual QString TableCell(int quantity, int templateRow) = 0;

    // The compared fans, for "/color" cells.
    virtual int FanCount() const = 0;
    virtual bool IsPlotted(int fan) const = 0;
    virtual QColor CurveColor(int fan) const = 0;

    // The chart image behind "Graph", "Compare", "Noise1", "Noise2"; empty
    // when there is none.
    virtual QString ChartImage(const QString& name) const = 0;

    // For the choice of result sheets: the current fan's flow and the print
    // switches.
    virtual double CurrentFanFlow() const = 0;
    virtual bool IsSwitchedOn(PrintSwitch which) const = 0;
};
