/*
 * Builds a main window from temporary settings, the Italian interface texts and a fake project
 * template, then opens two new projects before checking the ribbon. The listed commands are walked
 * in order, and each one's first panel button must begin right of where the previous button ended
 * and end within the window's width.
 */
#include "FrameFakes.h"
#include "frame/CommandIds.h"
#include "frame/MainFrame.h"
#include "frame/RibbonBar.h"

#include <QCoreApplication>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The main window with two projects in Italian; saved as a PNG to look at
// when BRISANTO_SNAPSHOT_DIR is set. The ribbon's buttons must be laid out
// side by side within the window.
TEST(MainFrameSnapshot, RibbonButtonsLieSideBySideInsideTheWindow) {
    TempSettings settings;
    StageLanguage italian("Italiano");
    FakeTemplate documents;
    FrameContext context;
    context.settings = settings.Get();
    context.language = italian.Get();
    context.documents = &documents;
    context.manufacturer = QStringLiteral("Selvadon S.p.A.");
    CMainFrame frame(context);
    ASSERT_TRUE(frame.OnCreate());
    frame.resize(1100, 640);
    frame.show();
    frame.OnFileNew();
    frame.OnFileNew();
    // Runs pending events so the button geometry read below reflects the shown, resized window.
    QCoreApplication::processEvents();

    const int ids[] = {CommandIds::kFileNew,    CommandIds::kFileOpenRemote,   CommandIds::kFileSave,
                       CommandIds::kFileSaveAs, CommandIds::kFilePrintPreview, CommandIds::kFilePrint,
                       CommandIds::kOptions,    CommandIds::kKuliExport,       CommandIds::kErpCalculation};
    // Starting at -1 lets a first button at x 0 pass the strict check.
    int right = -1;
    for (int id : ids) {
        QToolButton* b = frame.Ribbon()->PanelButtons(id).value(0);
        ASSERT_NE(b, nullptr);
        // Mapped to window coordinates, so buttons in different panels compare on one axis.
        const QRect r(b->mapTo(&frame, QPoint(0, 0)), b->size());
        // Strictly greater: after a button ending at x 99, the next must start at 100 or later.
        EXPECT_GT(r.left(), right) << id;
        EXPECT_LE(r.right(), frame.width()) << id;
        right = r.right();
    }
    EXPECT_EQ(frame.Ribbon()->PanelButtons(CommandIds::kFileNew).value(0)->text(), "Nuovo");

    const QImage image = frame.grab().toImage();
    if (const QByteArray dir = qgetenv("BRISANTO_SNAPSHOT_DIR"); !dir.isEmpty())
        image.save(QDir(QString::fromLocal8Bit(dir)).filePath("mainframe.png"));
}

} // namespace
