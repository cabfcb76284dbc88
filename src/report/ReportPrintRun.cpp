/*
 * Runs one print command against a document. The constructor snapshots everything the print steps
 * change into a Saved record, marks the document as printing, and prepares the grid view with the
 * stored margins and the title. Assemble or AssembleErpSheet then drives the document's views
 * through print hints and appends sheet templates. The destructor writes the snapshot back, so the
 * snapshot must exist before any step runs and must last until the run ends.
 */
#include "report/ReportPrintRun.h"

#include "document/TARVIKDoc.h"
#include "platform/Settings.h"
#include "report/ReportValues.h"

struct ReportPrintRun::Saved {
    ProjectFields fields;
    bool modified = false;
    std::vector<PLXFan> series;
    KeptResultParams printResult;
    double materialCheck = 0;
    int current = 0;
};

// Members initialise in declaration order, so m_content exists before m_view is built on it. The
// snapshot is copied before the printing flag is set.
ReportPrintRun::ReportPrintRun(CTARVIKDoc& doc, const QString& title)
    : m_doc(doc), m_content(doc), m_view(m_content, doc.Context().reportPath, doc.Context().bmpPath),
      m_saved(std::make_unique<Saved>(Saved{static_cast<const ProjectFields&>(doc), doc.IsModified(),
                                            doc.m_arrSerie, doc.m_printResult, doc.m_dMaterialCheck,
                                            doc.m_shown.Current()})) {
    m_doc.m_bPrinting = 1;
    const Settings* settings = doc.Context().settings;
    m_view.OnInitialUpdate(settings ? ReadPrintMargins(*settings) : PrintMargins{});
    m_view.SetPrintTitle(title);
}

ReportPrintRun::~ReportPrintRun() {
    Saved& saved = *m_saved;
    static_cast<ProjectFields&>(m_doc) = std::move(saved.fields);
    m_doc.m_arrSerie = std::move(saved.series);
    m_doc.m_printResult = saved.printResult;
    m_doc.m_dMaterialCheck = saved.materialCheck;
    m_doc.m_shown.SetCurrent(saved.current);
    m_doc.m_bPrinting = 0;
    // The modified flag is only written when it differs from the saved one.
    if (m_doc.IsModified() != saved.modified)
        m_doc.SetModifiedFlag(saved.modified);
}

void ReportPrintRun::Assemble() {
    m_doc.m_unitsB = m_doc.m_unitsA;
    if (m_doc.m_bSingleResultPrint) {
        m_doc.UpdateAllViews(HINT_PRINT_ADD_CURRENT);
        PrintFan();
        return;
    }
    // Only results whose plotted slot is nonzero are printed. Each one is made current first,
    // because the hints and the templates read the current fan.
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
