/*
 * Checks CEditH: that Enter signals the owner before the control's own signal, how the frame,
 * background and text colours are drawn and kept, that the owner's cursor can be kept, and that
 * gaining focus selects the whole text.
 */
#include "ui/EditH.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// The two slots append to one list, so the order they fire in shows that EnterPressed is emitted
// before QLineEdit's returnPressed for the same key.
TEST(EditH, EnterNotifiesOwnerFirstThenReachesTheControl) {
    CEditH edit;
    QStringList order;
    QObject::connect(&edit, &CEditH::EnterPressed, [&] { order << "owner"; });
    QObject::connect(&edit, &QLineEdit::returnPressed, [&] { order << "control"; });
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(order, QStringList({"owner", "control"}));
}

// Colour of the top-left pixel of the rendered control.
QColor Corner(CEditH& edit) {
    // grab() renders the widget into a pixmap, so the frame colour can be read without looking at
    // the screen.
    return edit.grab().toImage().pixelColor(0, 0);
}

TEST(EditH, FlatFrameOnlyWithClientEdge) {
    CEditH edit;
    edit.resize(80, 22);
    edit.SetBackgroundColor(Qt::white);
    // With the client edge on, the corner pixel is the first border colour while enabled and the
    // second while disabled; with the edge off, the corner shows the background.
    edit.SetBorderColors(Qt::red, Qt::blue);
    EXPECT_EQ(Corner(edit), QColor(Qt::red));
    edit.setEnabled(false);
    EXPECT_EQ(Corner(edit), QColor(Qt::blue));
    edit.setEnabled(true);
    edit.SetClientEdge(false);
    EXPECT_EQ(Corner(edit), QColor(Qt::white));
}

TEST(EditH, CustomColoursSurviveAPaletteChange) {
    CEditH plain, custom;
    custom.SetTextColor(Qt::darkGreen);
    QPalette pal = plain.palette();
    pal.setColor(QPalette::WindowText, Qt::darkBlue);
    pal.setColor(QPalette::Light, Qt::yellow);
    // The plain edit takes its text colour from WindowText and its background from Light, so both
    // follow the new palette; the custom edit's set text colour does not.
    plain.setPalette(pal);
    custom.setPalette(pal);
    EXPECT_EQ(plain.TextColor(), QColor(Qt::darkBlue));
    EXPECT_EQ(plain.BackgroundColor(), QColor(Qt::yellow));
    EXPECT_EQ(custom.TextColor(), QColor(Qt::darkGreen));
}

TEST(EditH, KeepCursorLeavesTheOwnersCursor) {
    QWidget owner;
    owner.setCursor(Qt::PointingHandCursor);
    // The owner is the edit's parent and deletes it, so no delete is needed.
    auto* edit = new CEditH(&owner);
    EXPECT_EQ(edit->cursor().shape(), Qt::IBeamCursor);
    edit->SetKeepCursor(true);
    EXPECT_EQ(edit->cursor().shape(), Qt::PointingHandCursor);
    edit->SetKeepCursor(false);
    EXPECT_EQ(edit->cursor().shape(), Qt::IBeamCursor);
}

TEST(EditH, FocusSelectsTheWholeText) {
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* edit = new CEditH(&window);
    edit->move(0, 30);
    edit->setText("1234.5");
    window.show();
    other->setFocus();
    // processEvents lets queued work run before the selection is checked.
    edit->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->selectedText(), "1234.5");
}

} // namespace
