#include "fandata/CurveColors.h"
#include "frame/VisualThemes.h"
#include "ui/ComparisonTableModel.h"
#include "ui/DAOCombo.h"
#include "ui/EditH.h"
#include "ui/EditHNum.h"
#include "ui/FieldColors.h"
#include "ui/FlatComboBox.h"
#include "ui/GridCheckDelegate.h"
#include "ui/UOMCombo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Relative luminance and contrast ratio as the accessibility guideline
// defines them: sRGB channels made linear, weighted 0.2126/0.7152/0.0722.
double Channel(int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& c) {
    return 0.2126 * Channel(c.red()) + 0.7152 * Channel(c.green()) + 0.0722 * Channel(c.blue());
}

double Ratio(const QColor& a, const QColor& b) {
    double hi = RelativeLuminance(a) + 0.05, lo = RelativeLuminance(b) + 0.05;
    if (hi < lo)
        std::swap(hi, lo);
    return hi / lo;
}

TEST(FieldColours, ContrastAgreesWithKnownValues) {
    struct Case {
        const char* a;
        const char* b;
        double ratio;
    };
    // Black on white is the maximum, 21:1; #767676 on white is the well-known
    // lightest grey that passes 4.5:1 (4.54), #777777 just fails (4.48).
    const Case cases[] = {{"#000000", "#ffffff", 21.0},
                          {"#ffffff", "#000000", 21.0},
                          {"#767676", "#ffffff", 4.54},
                          {"#777777", "#ffffff", 4.48},
                          {"#808080", "#808080", 1.0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(FieldColors::Contrast(QColor(c.a), QColor(c.b)), c.ratio, 0.01) << c.a << " on " << c.b;
        EXPECT_NEAR(Ratio(QColor(c.a), QColor(c.b)), c.ratio, 0.01) << c.a << " on " << c.b;
    }
}

// The program's field controls as a form holds them, one level below the window.
struct Form {
    QWidget window;
    QWidget* panel = new QWidget(&window);
    CFlatComboBox* flat = new CFlatComboBox(panel);
    CFlatComboBox* editable = new CFlatComboBox(panel);
    CDAOCombo* list = new CDAOCombo(panel);
    CUOMCombo* unit = new CUOMCombo(panel);
    CEditH* edit = new CEditH(panel);
    CEditHNum* number = new CEditHNum(panel);
    // Holds the focus, so no field is drawn selected.
    QLineEdit* other = new QLineEdit(panel);

    Form() {
        auto* layout = new QVBoxLayout(panel);
        editable->setEditable(true);
        editable->addItem(QStringLiteral("1%"));
        list->addItem(QStringLiteral("Tutti"));
        unit->addItem(QStringLiteral("m3/h"));
        edit->setText(QStringLiteral("15"));
        number->setText(QStringLiteral("0"));
        for (QWidget* w : std::initializer_list<QWidget*>{flat, editable, list, unit, edit, number}) {
            w->setFixedSize(120, 24);
            layout->addWidget(w);
        }
        layout->addWidget(other);
    }
};

// Colour of a pixel inside the field, left of any text, as 8-bit RGB.
QRgb FieldPixel(QWidget* w) {
    return w->grab().toImage().pixel(3, 3) & RGB_MASK;
}

class ThemeColours : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        m_palette = QApplication::palette();
        m_style = QApplication::style()->name();
    }
    void TearDown() override {
        QApplication::setStyle(QStyleFactory::create(m_style));
        QApplication::setPalette(m_palette);
    }
    static void Switch(const VisualTheme& theme) {
        VisualThemes::Apply(theme);
        QCoreApplication::processEvents();
    }

private:
    QPalette m_palette;
    QString m_style;
};

// One field: its colours, the palette roles it may take them from, and
// whether in a light look it must keep the preferred role.
void ExpectField(const char* what, const VisualTheme& theme, const QColor& background, const QColor& text,
                 QPalette::ColorRole preferred) {
    const QPalette pal = theme.Palette();
    SCOPED_TRACE(testing::Message() << theme.name.toStdString() << ", " << what);
    if (!theme.dark) {
        // Light looks keep the look the controls always had.
        EXPECT_EQ(background, pal.color(preferred));
        EXPECT_EQ(text, pal.color(QPalette::WindowText));
    } else {
        // Dark looks: still colours of the look itself, none left from before.
        EXPECT_TRUE(background == pal.color(preferred) || background == pal.color(QPalette::Base))
            << background.name().toStdString();
        EXPECT_TRUE(text == pal.color(QPalette::WindowText) || text == pal.color(QPalette::Text))
            << text.name().toStdString();
    }
    EXPECT_GE(Ratio(background, text), 4.5)
        << background.name().toStdString() << " / " << text.name().toStdString();
}

void ExpectCombo(const char* what, const VisualTheme& theme, CFlatComboBox* combo,
                 QPalette::ColorRole preferred) {
    ExpectField(what, theme, combo->FieldBackground(), combo->FieldText(), preferred);
    // The palette the style draws the list and the line edit with, and the pixels painted.
    EXPECT_EQ(combo->palette().color(QPalette::Base), combo->FieldBackground()) << what;
    EXPECT_EQ(combo->palette().color(QPalette::Text), combo->FieldText()) << what;
    EXPECT_EQ(combo->view()->palette().color(QPalette::Base), combo->FieldBackground()) << what;
    EXPECT_EQ(combo->view()->palette().color(QPalette::Text), combo->FieldText()) << what;
    if (combo->isEditable()) {
        EXPECT_EQ(combo->lineEdit()->palette().color(QPalette::Base), combo->FieldBackground()) << what;
    } else {
        EXPECT_EQ(FieldPixel(combo), combo->FieldBackground().rgb() & RGB_MASK)
            << what << " in " << theme.name.toStdString();
    }
}

void ExpectEdit(const char* what, const VisualTheme& theme, CEditH* edit) {
    ExpectField(what, theme, edit->BackgroundColor(), edit->TextColor(), QPalette::Light);
    EXPECT_EQ(edit->palette().color(QPalette::Base), edit->BackgroundColor()) << what;
    EXPECT_EQ(edit->palette().color(QPalette::Text), edit->TextColor()) << what;
    EXPECT_EQ(FieldPixel(edit), edit->BackgroundColor().rgb() & RGB_MASK)
        << what << " in " << theme.name.toStdString();
}

// Starting in one look, every look in menu order (light and dark ones
// alternate), then back to the first: each time the controls take the
// colours of the look now on, readable, and end as they began.
TEST_P(ThemeColours, FieldsFollowEveryLookAndStayReadable) {
    const VisualTheme& first = *VisualThemes::FindByCommand(GetParam());
    Switch(first);
    Form form;
    form.window.show();
    form.other->setFocus();
    const QColor listAtStart = form.list->FieldBackground();
    const QColor editAtStart = form.edit->BackgroundColor();

    std::vector<const VisualTheme*> sequence;
    for (const VisualTheme& t : VisualThemes::All())
        sequence.push_back(&t);
    sequence.push_back(&first);
    for (const VisualTheme* theme : sequence) {
        Switch(*theme);
        ExpectCombo("flat combo", *theme, form.flat, QPalette::Base);
        ExpectCombo("editable flat combo", *theme, form.editable, QPalette::Base);
        ExpectCombo("database list", *theme, form.list, QPalette::Light);
        ExpectCombo("unit list", *theme, form.unit, QPalette::Light);
        ExpectEdit("edit", *theme, form.edit);
        ExpectEdit("number edit", *theme, form.number);
    }
    EXPECT_EQ(form.list->FieldBackground(), listAtStart);
    EXPECT_EQ(form.edit->BackgroundColor(), editAtStart);
}

// Windows 7/8 (the first start's look) and Office 2016 (Dark Gray).
INSTANTIATE_TEST_SUITE_P(FromLightAndFromDark, ThemeColours, ::testing::Values(32840, 32848));

} // namespace

namespace {

// A new application palette that differs only in the field colours, the two
// roles the controls set on themselves, still reaches them.
TEST_F(ThemeColours, ANewPaletteWithOnlyOtherFieldColoursStillReachesTheControls) {
    Switch(*VisualThemes::FindByCommand(VisualThemes::kInitialCommand));
    Form form;
    QPalette pal = QApplication::palette();
    pal.setColor(QPalette::Base, QColor("#fff8dc"));
    pal.setColor(QPalette::Text, QColor("#202060"));
    QApplication::setPalette(pal);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.flat->FieldBackground(), QColor("#fff8dc"));
    EXPECT_EQ(form.flat->view()->palette().color(QPalette::Base), QColor("#fff8dc"));
    EXPECT_EQ(form.flat->FieldText(), pal.color(QPalette::WindowText));
}

} // namespace

namespace {

// A compared fan's row takes its curve colour; its texts read on it in any
// look (white on bright green did not), black or white as the colour needs.
TEST(ComparisonRowColours, EveryCurveColourKeepsItsTextReadable) {
    CComparisonTableModel model;
    CComparisonTableModel::Row row;
    row.record = 0;
    row.cells[CComparisonTableModel::kColDescription].text = QStringLiteral("AXP 630");
    model.SetRows({row});
    // The fifteen curve colours, and the extremes of the colour cube.
    std::vector<QColor> colours;
    for (int i = 0; i < kCurveColorCount; ++i) {
        const CurveColor c = DefaultCurveColor(i);
        colours.push_back(QColor::fromRgbF(c.r, c.g, c.b));
    }
    for (const char* extreme : {"#00ff00", "#ffff00", "#0000ff", "#ff0000", "#777777", "#ffffff", "#000000"})
        colours.emplace_back(QLatin1String(extreme));
    for (const QColor& colour : colours) {
        model.SetBackground(0, colour);
        const QModelIndex cell = model.index(0, CComparisonTableModel::kColDescription);
        const QColor text = cell.data(Qt::ForegroundRole).value<QColor>();
        ASSERT_TRUE(text.isValid()) << colour.name().toStdString();
        EXPECT_GE(Ratio(colour, text), 4.5)
            << text.name().toStdString() << " on " << colour.name().toStdString();
    }
    // A row without a colour keeps the look's text.
    model.SetBackground(0, QColor());
    EXPECT_FALSE(model.index(0, 1).data(Qt::ForegroundRole).isValid());
}

// Pixels of the first cell that have (nearly) the colour.
int PixelsNear(const QImage& image, const QRect& area, const QColor& colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (std::abs(p.red() - colour.red()) + std::abs(p.green() - colour.green()) +
                    std::abs(p.blue() - colour.blue()) <
                30)
                ++n;
        }
    return n;
}

// In every look the grids' check boxes are framed and ticked in a colour that
// reads on the box: the style framed them in a shade of the window colour,
// which in the dark looks is the box's own.
TEST_F(ThemeColours, GridCheckBoxesReadInEveryLook) {
    for (const VisualTheme& theme : VisualThemes::All()) {
        SCOPED_TRACE(theme.name.toStdString());
        Switch(theme);
        const CGridCheckDelegate::Colours c = CGridCheckDelegate::IndicatorColours(theme.Palette());
        EXPECT_GE(Ratio(c.box, c.frame), 4.5);
        EXPECT_GE(Ratio(c.box, c.tick), 4.5);

        // An unticked box on a plain row and a ticked one on a coloured row,
        // as the comparison page draws them.
        CComparisonTableModel model;
        CComparisonTableModel::Row plain, coloured;
        plain.record = 0;
        coloured.record = 1;
        coloured.checked = true;
        coloured.background = QColor("#00ff00");
        model.SetRows({plain, coloured});
        QTableView view;
        view.setModel(&model);
        view.setItemDelegate(new CGridCheckDelegate(&view));
        view.resize(300, 120);
        view.show();
        QCoreApplication::processEvents();
        const QImage image = view.viewport()->grab().toImage();
        for (int r = 0; r < 2; ++r) {
            const QRect cell = view.visualRect(model.index(r, 0));
            // The frame: a full side of the box at least.
            EXPECT_GE(PixelsNear(image, cell, c.frame), 10) << "row " << r;
        }
    }
}

// CALCOLA keeps its green where it reads; on a face where it does not, a
// lighter or darker green that does.
TEST(CalculateGreen, ReadsOnTheButtonFaceOfEveryLook) {
    const QColor green(0, 128, 0);
    for (const VisualTheme& theme : VisualThemes::All()) {
        const QColor face = theme.Palette().color(QPalette::Button);
        const QColor shown = FieldColors::Readable(green, face);
        EXPECT_GE(Ratio(shown, face), 4.5) << theme.name.toStdString();
        EXPECT_EQ(shown.hslHue(), green.hslHue()) << theme.name.toStdString();
    }
    // Where the green reads it stays as it is.
    EXPECT_EQ(FieldColors::Readable(green, Qt::white), green);
}

} // namespace
