#include "report/DocumentReportContent.h"

#include "document/TARVIKDoc.h"
#include "fandata/CurveColors.h"
#include "fandata/Language.h"
#include "report/ReportValues.h"

QString DocumentReportContent::PrintLabel(int id) const {
    const CLanguage* print = m_doc.Context().printLanguage;
    return print ? print->GetText(id) : QString();
}

QString DocumentReportContent::DocumentValue(int code) {
    QString text;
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
    if (fan >= 0 && fan < kCurveColorCount) {
        ::CurveColor c = g_curveColors[fan];
        // Colours not loaded yet (all zero) are the defaults.
        if (c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0)
            c = DefaultCurveColor(fan);
        return QColor::fromRgbF(static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b));
    }
    if (const Settings* settings = m_doc.Context().settings) {
        const RgbColor c = GetCurveColor(*settings, fan);
        return QColor(c.r, c.g, c.b);
    }
    return QColor(128, 0, 128);
}

QString DocumentReportContent::ChartImage(const QString& name) const {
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
    if (cur < 0 || cur >= FanCount())
        return 0;
    return m_doc.m_arrResults[static_cast<size_t>(cur)][FMR_FLOW].toDouble();
}

bool DocumentReportContent::PrintSwitch(int number) const {
    switch (number) {
    case 1:
        return m_doc.m_nPrintGraphPanoramic != 0;
    case 2:
        return m_doc.m_nPrintGraph != 0;
    case 3:
        return m_doc.m_nPrintNoise != 0;
    case 4:
        return m_doc.m_nPrintDatasheet != 0;
    case 5:
        return m_doc.m_nPrintTable != 0;
    case 6:
        return m_doc.m_nPrintCompare != 0;
    default:
        return false;
    }
}
