/*
 * Builds a small form of edit fields and five flat combo boxes (normal, hot, framed, editable,
 * disabled), renders it and checks that the hot combo's button is drawn raised. When
 * BRISANTO_SNAPSHOT_DIR is set, the picture is saved there at twice its size. StateCombo replaces
 * the cursor position the combo reads with a field, so the test can place a pretend mouse over a
 * combo without touching the real cursor. OnTimer then lets the combo take its state from that
 * position.
 */
#include "ui/EditHNum.h"
#include "ui/FlatComboBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

class StateCombo : public CFlatComboBox {
public:
    using CFlatComboBox::CFlatComboBox;
    // Starts far outside any widget, so no combo is hot until the test moves this point.
    QPoint cursor{-1000, -1000};

protected:
    QPoint CursorPos() const override { return cursor; }
};

// A small form with the controls in their states; saved as a PNG to look at
// when BRISANTO_SNAPSHOT_DIR is set.
TEST(ControlsSnapshot, FormRendersTheFlatFramesAndStates) {
    QWidget form;
    auto* grid = new QGridLayout(&form);
    auto* edit = new CEditH;
    edit->setText("Fan A");
    auto* number = new CEditHNum;
    number->setText("1250.5");
    auto* disabled = new CEditHNum;
    disabled->setText("0");
    disabled->setEnabled(false);
    StateCombo* combos[5];
    for (int i = 0; i < 5; ++i) {
        combos[i] = new StateCombo;
        combos[i]->addItems({"H12-6", "H14-8", "H18-10"});
    }
    combos[2]->SetFramed(true);
    combos[3]->setEditable(true);
    combos[4]->setEnabled(false);
    grid->addWidget(new QLabel("Name"), 0, 0);
    grid->addWidget(edit, 0, 1);
    grid->addWidget(new QLabel("Flow"), 1, 0);
    grid->addWidget(number, 1, 1);
    grid->addWidget(new QLabel("Disabled"), 2, 0);
    grid->addWidget(disabled, 2, 1);
    grid->addWidget(new QLabel("Normal"), 3, 0);
    grid->addWidget(combos[0], 3, 1);
    grid->addWidget(new QLabel("Hot"), 4, 0);
    grid->addWidget(combos[1], 4, 1);
    grid->addWidget(new QLabel("Framed"), 5, 0);
    grid->addWidget(combos[2], 5, 1);
    grid->addWidget(new QLabel("Editable"), 6, 0);
    grid->addWidget(combos[3], 6, 1);
    grid->addWidget(new QLabel("Disabled"), 7, 0);
    grid->addWidget(combos[4], 7, 1);
    form.resize(260, 260);
    form.show();
    QCoreApplication::processEvents();
    // The form must be shown and its events processed first, so that mapToGlobal gives the combo's
    // real screen position; the point 5,5 inside it is then offered to OnTimer, and the assert
    // confirms the combo took the hot state.
    combos[1]->cursor = combos[1]->mapToGlobal(QPoint(5, 5));
    combos[1]->OnTimer();
    ASSERT_EQ(combos[1]->DrawnState(), CFlatComboBox::StateHot);

    const QImage image = form.grab().toImage();
    if (const QByteArray dir = qgetenv("BRISANTO_SNAPSHOT_DIR"); !dir.isEmpty())
        image.scaled(image.size() * 2).save(QDir(QString::fromLocal8Bit(dir)).filePath("controls.png"));

    // The hot combo's button is raised: light top edge, dark bottom edge.
    const QRect hot = combos[1]->geometry();
    // The column 8 pixels inside the right edge, sampled one row inside the top and the bottom, is
    // where the test reads the button's light and dark edges.
    const int buttonX = hot.right() - 8;
    const QColor top = image.pixelColor(buttonX, hot.top() + 1);
    const QColor bottom = image.pixelColor(buttonX, hot.bottom() - 1);
    EXPECT_GT(top.lightness(), bottom.lightness());
    // Moving the pretend cursor away and polling again lets the combo leave the hot state before
    // the form is destroyed.
    combos[1]->cursor = QPoint(-1000, -1000);
    combos[1]->OnTimer();
}

} // namespace
