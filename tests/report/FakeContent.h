/*
 * Implements ReportContent from public tables that a test fills before it builds a view. Labels,
 * document values, chart paths, fans, flow and switches are all plain lookups, and QHash::value
 * gives an empty string for any id that was never set. Table cells are generated as
 * "q<quantity>r<row>" rather than stored, and each request is logged, so a test can check which
 * cells a template asked for and in what order.
 */
#pragma once

#include "report/ReportContent.h"

#include <QHash>
#include <set>
#include <vector>

// Report content from tables the test fills.
struct FakeFan {
    bool plotted = true;
    QColor color;
};

class FakeContent : public ReportContent {
public:
    QHash<int, QString> labels;
    QHash<int, QString> values;
    QHash<QString, QString> charts;
    std::vector<FakeFan> fans;
    double flow = 1000;
    std::set<PrintSwitch> switchedOn;
    std::vector<std::pair<int, int>> tableCalls; // (quantity, template row)

    QString PrintLabel(int id) const override { return labels.value(id); }
    QString DocumentValue(int code) override { return values.value(code); }
    QString TableCell(int quantity, int templateRow) override {
        tableCalls.emplace_back(quantity, templateRow);
        return QStringLiteral("q%1r%2").arg(quantity).arg(templateRow);
    }
    int FanCount() const override { return static_cast<int>(fans.size()); }
    // at() throws std::out_of_range for a fan index past the end of fans, so a template that asks
    // about more fans than the test set up fails loudly.
    bool IsPlotted(int fan) const override { return fans.at(static_cast<size_t>(fan)).plotted; }
    QColor CurveColor(int fan) const override { return fans.at(static_cast<size_t>(fan)).color; }
    QString ChartImage(const QString& name) const override { return charts.value(name); }
    double CurrentFanFlow() const override { return flow; }
    bool IsSwitchedOn(PrintSwitch which) const override { return switchedOn.count(which) != 0; }
};
