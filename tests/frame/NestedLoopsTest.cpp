#include "app/NestedLoops.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

void RunEventsFor(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A step asked while no dialog runs runs at once; steps asked inside a
// dialog's loop (a timer fires there) wait until the loop has returned, also
// when the dialog is already hidden but its loop has not yet returned, and
// then run in the order they were asked.
TEST(AfterNestedLoops, StepsAskedInsideADialogRunOnceItsLoopHasEnded) {
    AfterNestedLoops steps;
    std::vector<std::string> ran;
    steps.Run([&] { ran.push_back("outside"); });
    EXPECT_EQ(ran, std::vector<std::string>{"outside"});

    QDialog dialog;
    bool loopRunning = false;
    QTimer::singleShot(10, &dialog, [&] {
        loopRunning = NestedLoops::Running();
        steps.Run([&] { ran.push_back("first"); });
        steps.Run([&] { ran.push_back("second"); });
    });
    // Hidden, with its loop still to return: the steps still wait.
    QTimer::singleShot(150, &dialog, [&] {
        dialog.hide();
        steps.Run([&] { ran.push_back("third"); });
        RunEventsFor(120);
        dialog.done(QDialog::Accepted);
    });
    dialog.exec();
    EXPECT_TRUE(loopRunning);
    EXPECT_EQ(ran, std::vector<std::string>{"outside"}) << "nothing ran inside the dialog's loop";
    EXPECT_TRUE(steps.Waiting());
    RunEventsFor(150);
    EXPECT_EQ(ran, (std::vector<std::string>{"outside", "first", "second", "third"}));
    EXPECT_FALSE(steps.Waiting());
}

} // namespace
