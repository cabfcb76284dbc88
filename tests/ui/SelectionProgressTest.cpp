#include "ui/SelectionProgress.h"
#include "fandata/Ventilatore.h"

#include <QProgressDialog>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

TEST(SelectionProgress, DrivesTheEngineCallbackAndCancels) {
    QWidget window;
    CVentilatore engine;
    {
        CSelectionProgress progress(engine, &window);
        ASSERT_TRUE(engine.m_progress);
        EXPECT_TRUE(engine.m_progress(0, 10));
        EXPECT_TRUE(engine.m_progress(5, 10));
        EXPECT_FALSE(progress.Cancelled());

        auto* dialog = window.findChild<QProgressDialog*>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->value(), dialog->maximum() / 2);
        dialog->cancel();
        EXPECT_TRUE(progress.Cancelled());
        // Every later selection of the same command is cancelled too.
        EXPECT_FALSE(engine.m_progress(6, 10));
        EXPECT_FALSE(engine.m_progress(0, 4));
        // The run is over: the dialog goes, the cancel stays known.
        progress.Finish();
        EXPECT_EQ(window.findChild<QProgressDialog*>(), nullptr);
        EXPECT_TRUE(progress.Cancelled());
        EXPECT_FALSE(engine.m_progress(7, 10));
    }
    EXPECT_FALSE(engine.m_progress);
    EXPECT_EQ(window.findChild<QProgressDialog*>(), nullptr);
}

TEST(SelectionProgress, NoDialogUnlessASelectionReports) {
    QWidget window;
    window.show();
    CVentilatore engine;
    CSelectionProgress progress(engine, &window);
    // A progress dialog that exists shows itself a few seconds on, whether
    // anything reports or not.
    QTest::qWait(100);
    EXPECT_EQ(window.findChild<QProgressDialog*>(), nullptr);
    EXPECT_FALSE(progress.Cancelled());
}
