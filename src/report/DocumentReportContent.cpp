/*
 * Answers a report's questions about one document: print-language labels, template values, table
 * cells, the kept fans with their plotted flag, colour and flow, chart image paths and print
 * switches. Each answer reads the document when asked.
 */
#include "report/DocumentReportContent.h"

#include "document/PrintSwitch.h"
#include "document/TARVIKDoc.h"
#include "fandata/Language.h"
#include "report/CurveQColor.h"
#include "report/ReportValues.h"

QString DocumentReportContent::PrintLabel(int id) const {
    const CLanguage* print = m_doc.Context().printLanguage;
    // Without a print language every label is empty.
    return print ? print->GetText(id) : QString();
}

QString DocumentReportContent::DocumentValue(int code) {
    QString text;
    // The result is GetTemplateValue's return value, whereas TableCell returns the text its helper
    // fills.
    return GetTemplateValue(m_doc, code, text);
}

QString DocumentReportContent::TableCell(int quantity, int templateRow) {
    QString text;
    GetTableCell(m_doc, quantity, templateRow, text);
    return text;
}

int DocumentReportContent::FanCount() const {
    return static_cast<int>(m_doc.m_arrResults.size());
}

bool DocumentReportContent::IsPlotted(int fan) const {
    return fan >= 0 && fan < FanCount() &&
           m_doc.m_arrResults[static_cast<size_t>(fan)][FMR_PLOTTED].toDouble() != 0;
}

QColor DocumentReportContent::CurveColor(int fan) const {
    return CurveQColor(m_doc.Context(), fan);
}

QString DocumentReportContent::ChartImage(const QString& name) const {
    // Only these four names map to image paths; any other gives an empty path.
    if (name == QLatin1String("Graph"))
        return m_doc.m_strImgGraph;
    if (name == QLatin1String("Compare"))
        return m_doc.m_strImgCompare;
    if (name == QLatin1String("Noise1"))
        return m_doc.m_strImgNoise1;
    if (name == QLatin1String("Noise2"))
        return m_doc.m_strImgNoise2;
    return QString();
}

double DocumentReportContent::CurrentFanFlow() const {
    const int cur = m_doc.m_shown.Current();
    // With no current fan, or one past the results, the flow is 0.
    if (cur < 0 || cur >= FanCount())
        return 0;
    return m_doc.m_arrResults[static_cast<size_t>(cur)][FMR_FLOW].toDouble();
}

bool DocumentReportContent::IsSwitchedOn(PrintSwitch which) const {
    return IsPrintSwitchOn(m_doc, which);
}
