// Closing windows: every close of the main window asks about each modified
// project (Cancel keeps all of them open and modified, No closes them), and
// a project window closes with the pointer over its charts without any event
// reaching a part of it that is being destroyed (seen under the sanitizers).
#include "ProjectWindow.h"

#include <QChartView>
#include <QMouseEvent>

using namespace CommandIds;

namespace {

using WindowClose = ProjectWindow;

void MoveOver(QWidget* viewport) {
    for (int x = 10; x < viewport->width(); x += viewport->width() / 5 + 1) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, viewport->height() / 2.0),
                         viewport->mapToGlobal(QPointF(x, viewport->height() / 2.0)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
}

TEST_F(WindowClose, EveryCloseOfTheMainWindowAsksAboutEachModifiedProject) {
    TypeDuty(QStringLiteral("5000"), QStringLiteral("120"));
    frame->Command(kFileNew)->trigger();
    TypeDuty(QStringLiteral("6000"), QStringLiteral("150"));
    ASSERT_EQ(frame->Children().size(), 2);
    for (CChildFrame* child : frame->Children())
        ASSERT_TRUE(child->Document()->IsModified());

    prompts.closeAnswer = DocumentPrompts::Answer::Cancel;
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int before = prompts.closeQuestions;
        EXPECT_FALSE(frame->close()) << "attempt " << attempt;
        EXPECT_EQ(prompts.closeQuestions, before + 1) << "attempt " << attempt;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(frame->Children().size(), 2) << "attempt " << attempt;
        for (CChildFrame* child : frame->Children())
            EXPECT_TRUE(child->Document()->IsModified());
    }

    // No for each: both are asked about, then every window goes.
    prompts.closeAnswer = DocumentPrompts::Answer::No;
    const int before = prompts.closeQuestions;
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(prompts.closeQuestions, before + 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame->Children().isEmpty());
}

TEST_F(WindowClose, AProjectWindowClosesUnderThePointerWithResultsShown) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        TypeDuty(QStringLiteral("3600"), QStringLiteral("80"));
        Calculate();
        ASSERT_GT(ResultRows(), 0);
        ChooseResultRow(0);
        MoveOver(Results()->GetChartCtrl()->viewport());
        ShowTab(1);
        ShowTab(0);
        prompts.closeAnswer = DocumentPrompts::Answer::No;
        frame->Command(kFileClose)->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(frame->Children().isEmpty());
        frame->Command(kFileNew)->trigger();
        ASSERT_NE(Form(), nullptr);
    }
}

} // namespace
