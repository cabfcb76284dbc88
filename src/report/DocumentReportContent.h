#pragma once

#include "report/ReportContent.h"

class CTARVIKDoc;

// The report content of a project: print texts from the document's print
// language, values and curve tables of its current compared fan, its
// compared fans' colours and chart images, its print switches.
class DocumentReportContent : public ReportContent {
public:
    explicit DocumentReportContent(CTARVIKDoc& doc) : m_doc(doc) {}

    QString PrintLabel(int id) const override;
    QString DocumentValue(int code) override;
    QString TableCell(int quantity, int templateRow) override;
    int FanCount() const override;
    bool IsPlotted(int fan) const override;
    QColor CurveColor(int fan) const override;
    QString ChartImage(const QString& name) const override;
    double CurrentFanFlow() const override;
    bool IsSwitchedOn(PrintSwitch which) const override;

private:
    CTARVIKDoc& m_doc;
};
