#include "report/ReportPrintRun.h"

#include "document/TARVIKDoc.h"
#include "platform/Settings.h"
#include "report/ReportValues.h"

ReportPrintRun::ReportPrintRun(CTARVIKDoc& doc, const QString& title)
    : m_doc(doc), m_content(doc), m_view(m_content, doc.Context().reportPath, doc.Context().bmpPath),
      m_savedCurrent(doc.m_shown.Current()), m_savedCount(doc.m_arrResults.size()) {
    m_doc.m_bPrinting = 1;
    const Settings* settings = doc.Context().settings;
    m_view.OnInitialUpdate(settings ? ReadPrintMargins(*settings) : PrintMargins{});
    m_view.SetPrintTitle(title);
}

ReportPrintRun::~ReportPrintRun() {
    // Only what this print added goes: the entry the results page appended
    // for a single-fan print, never a fan the user kept.
    if (m_single && m_doc.m_arrResults.size() > m_savedCount &&
        m_doc.m_arrResultNames.size() > m_savedCount) {
        m_doc.m_arrResults.resize(m_savedCount);
        m_doc.m_arrResultNames.resize(m_savedCount);
    }
    const bool moved = m_doc.m_shown.Current() != m_savedCurrent;
    m_doc.m_shown.SetCurrent(m_savedCurrent);
    m_doc.m_bPrinting = 0;
    // The pages that followed the printed fans show the user's fan again.
    if (moved && !m_single && m_savedCurrent >= 0 &&
        static_cast<size_t>(m_savedCurrent) < m_doc.m_arrResults.size())
        m_doc.UpdateAllViews(HINT_PRINT_SELECT_RESULT);
}

void ReportPrintRun::Assemble() {
    m_doc.m_unitsB = m_doc.m_unitsA;
    if (m_doc.m_bSingleResultPrint) {
        m_single = true;
        m_doc.UpdateAllViews(HINT_PRINT_ADD_CURRENT);
        PrintFan();
        return;
    }
    for (size_t i = 0; i < m_doc.m_arrResults.size(); ++i) {
        if (m_doc.m_arrResults[i][FMR_PLOTTED].toDouble() == 0)
            continue;
        m_doc.m_shown.SetCurrent(static_cast<int>(i));
        m_doc.UpdateAllViews(HINT_PRINT_SELECT_RESULT);
        PrintFan();
    }
    if (m_doc.m_nPrintCompare) {
        m_doc.UpdateAllViews(HINT_PRINT_SAVE_COMPARE);
        m_view.AppendTemplate(QStringLiteral("compare.ogl"));
        m_view.AppendTemplate(QStringLiteral("notepanoramica.ogl"));
    }
}

void ReportPrintRun::PrintFan() {
    if (m_doc.m_nPrintGraphPanoramic || m_doc.m_nPrintGraph)
        m_doc.UpdateAllViews(HINT_PRINT_SAVE_CHART);
    if (m_doc.m_nPrintGraphPanoramic || m_doc.m_nPrintNoise)
        m_doc.UpdateAllViews(HINT_PRINT_SAVE_NOISE);
    m_doc.UpdateAllViews(HINT_PRINT_DATASHEET);
    AddPrintTemplates(m_doc, m_view);
}

void ReportPrintRun::AssembleErpSheet(int fan) {
    m_doc.m_shown.SetCurrent(fan);
    m_view.AppendTemplate(QStringLiteral("headsingle.ogl"));
    m_view.AppendTemplate(QStringLiteral("erp.ogl"));
    m_view.EndSection();
}
