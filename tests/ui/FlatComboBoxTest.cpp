/*
 * Drives CFlatComboBox's hover logic by hand. TestCombo overrides CursorPos so each combo reads a
 * point the test sets, not the real pointer, and the tests call OnTimer directly to run one hover
 * check at a time. HotCombo is shared by all combos, so each test moves the cursor away from the
 * hot combo and ticks again, leaving no combo hot for the next test.
 */
#include "ui/FlatComboBox.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A flat combo box whose cursor the test moves.
class TestCombo : public CFlatComboBox {
public:
    using CFlatComboBox::CFlatComboBox;
    // Starts far outside both combos, so no combo turns hot before a test moves the cursor.
    QPoint cursor{-1000, -1000};
    // Calls the protected mouse handlers directly, without going through event delivery.
    void PressLeft(bool down) { down ? mousePressLeft() : mouseReleaseLeft(); }

protected:
    QPoint CursorPos() const override { return cursor; }

private:
    void mousePressLeft() {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        mousePressEvent(&e);
    }
    void mouseReleaseLeft() {
        // On release, the buttons still held are none, hence NoButton.
        QMouseEvent e(QEvent::MouseButtonRelease, QPointF(5, 5), mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
        mouseReleaseEvent(&e);
    }
};

class FlatComboHover : public ::testing::Test {
protected:
    void SetUp() override {
        a = new TestCombo(&window);
        b = new TestCombo(&window);
        // The combos are 30 px apart vertically and do not overlap, so a point inside one is never
        // inside the other.
        a->setGeometry(0, 0, 100, 24);
        b->setGeometry(0, 30, 100, 24);
        window.resize(120, 60);
        window.show();
    }
    // Mapped to global coordinates, the same space CursorPos is compared in; (10, 10) lies inside
    // the 100x24 box.
    static QPoint Inside(const CFlatComboBox* c) { return c->mapToGlobal(QPoint(10, 10)); }

    QWidget window;
    TestCombo* a = nullptr;
    TestCombo* b = nullptr;
};

TEST_F(FlatComboHover, TurnsHotInsideAndNormalOutside) {
    a->cursor = Inside(a);
    a->OnTimer();
    EXPECT_EQ(a->DrawnState(), CFlatComboBox::StateHot);
    EXPECT_EQ(CFlatComboBox::HotCombo(), a);
    a->cursor = QPoint(-500, -500);
    a->OnTimer();
    EXPECT_EQ(a->DrawnState(), CFlatComboBox::StateNormal);
    EXPECT_EQ(CFlatComboBox::HotCombo(), nullptr);
}

TEST_F(FlatComboHover, MovingStraightToAnotherComboRepaintsTheFirstOneFirst) {
    a->cursor = b->cursor = Inside(a);
    a->OnTimer();
    ASSERT_EQ(a->DrawnState(), CFlatComboBox::StateHot);
    // The cursor jumps onto b; b's timer happens to run first.
    a->cursor = b->cursor = Inside(b);
    // While a is still the hot combo, b's tick leaves b normal; only after a's own tick clears it
    // can b turn hot.
    b->OnTimer();
    EXPECT_EQ(b->DrawnState(), CFlatComboBox::StateNormal) << "only one combo is hot at a time";
    a->OnTimer();
    EXPECT_EQ(a->DrawnState(), CFlatComboBox::StateNormal);
    b->OnTimer();
    EXPECT_EQ(b->DrawnState(), CFlatComboBox::StateHot);
    EXPECT_EQ(CFlatComboBox::HotCombo(), b);
    b->cursor = QPoint(-500, -500);
    b->OnTimer();
}

TEST_F(FlatComboHover, LeftButtonDownDrawsPressed) {
    a->cursor = Inside(a);
    a->OnTimer();
    a->PressLeft(true);
    a->OnTimer();
    EXPECT_EQ(a->DrawnState(), CFlatComboBox::StatePressed);
    // Once the left button is down, the combo is drawn pressed and hover tracking stops.
    EXPECT_FALSE(a->IsTracking());
    a->PressLeft(false);
    EXPECT_EQ(a->DrawnState(), CFlatComboBox::StateNormal);
    // Closes any popup the press may have opened.
    a->hidePopup();
}

TEST_F(FlatComboHover, DestroyingTheHotComboLetsOthersTurnHot) {
    a->cursor = Inside(a);
    a->OnTimer();
    // If the destroyed combo stayed recorded as hot, b could never turn hot below.
    delete a;
    a = nullptr;
    b->cursor = Inside(b);
    b->OnTimer();
    EXPECT_EQ(b->DrawnState(), CFlatComboBox::StateHot);
    b->cursor = QPoint(-500, -500);
    b->OnTimer();
}

TEST_F(FlatComboHover, MouseMoveStartsTracking) {
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), a->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // sendEvent hands the move to the combo's own handlers, which start the hover tracking.
    QCoreApplication::sendEvent(a, &move);
    EXPECT_TRUE(a->IsTracking());
}

} // namespace
