/*
 * Keeps a fixed table of fourteen looks, which All turns once into VisualTheme values with parsed
 * colours. Palette and RibbonStyleSheet derive the Qt palette and the ribbon's style sheet from a
 * look's seven colours, lightening or mixing shades according to the dark flag. Current reads the
 * kept command through ProfileKeys::kApplicationLook and falls back to kInitialCommand; Remember
 * writes that command back. Apply switches the application to Fusion, sets the palette and styles
 * the ribbon.
 */
#include "frame/VisualThemes.h"

#include "platform/ProfileKeys.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace {

// Colours are "#rrggbb" strings that MakeThemes parses with QColor. FindByCommand matches the
// command column and returns the first hit, and the table's order is the menu order.
struct ThemeRow {
    int kitTheme;
    int command;
    const char* name;
    bool dark;
    const char* window;
    const char* base;
    const char* text;
    const char* accent;
    const char* bandTop;
    const char* bandBottom;
    const char* panelBorder;
};

// Light looks keep dark text on pale faces; the dark ones turn both around.
constexpr ThemeRow kRows[] = {
    {5, 32831, "Office 2007 (Blue)", false, "#dfe9f5", "#ffffff", "#15283f", "#3d6fb5", "#e3edf9", "#c7d8ef",
     "#8db2e3"},
    {6, 32832, "Office 2007 (Black)", true, "#353535", "#262626", "#ececec", "#5a8fd6", "#4a4a4a", "#2c2c2c",
     "#6a6a6a"},
    {7, 32833, "Office 2007 (Silver)", false, "#e8eaee", "#ffffff", "#1e2530", "#6d7f99", "#f2f3f5",
     "#d4d8de", "#a9b1bd"},
    {8, 32834, "Office 2007 (Aqua)", false, "#dcebef", "#ffffff", "#123038", "#2f8ea3", "#e4f2f5", "#bfdde4",
     "#86bcc8"},
    {13, 32837, "Office 2010 (Blue)", false, "#dbe6f4", "#ffffff", "#13253d", "#2b579a", "#e9f0f8", "#cfdcec",
     "#9fb5d2"},
    {14, 32838, "Office 2010 (Black)", true, "#444444", "#2e2e2e", "#f0f0f0", "#c47a1e", "#5a5a5a", "#3a3a3a",
     "#777777"},
    {15, 32839, "Office 2010 (Silver)", false, "#eef0f3", "#ffffff", "#1f2733", "#5b6f8c", "#f7f8fa",
     "#dde1e7", "#b4bcc7"},
    {12, 32840, "Windows 7/8", false, "#f0f0f0", "#ffffff", "#000000", "#2a63a8", "#f4f7fb", "#dfe7f1",
     "#b7c4d6"},
    {19, 32844, "Office 2013 (White)", false, "#ffffff", "#ffffff", "#262626", "#2b579a", "#ffffff",
     "#f3f3f3", "#d4d4d4"},
    {20, 32845, "Office 2013 (Light Gray)", false, "#f3f3f3", "#ffffff", "#262626", "#2b579a", "#f7f7f7",
     "#e9e9e9", "#c6c6c6"},
    {21, 32846, "Office 2013 (Dark Gray)", true, "#505050", "#3c3c3c", "#f2f2f2", "#4a8ad4", "#626262",
     "#474747", "#7a7a7a"},
    {25, 32847, "Office 2016 (Colorful)", false, "#f3f3f3", "#ffffff", "#262626", "#2b579a", "#dce6f4",
     "#f3f3f3", "#c6c6c6"},
    {26, 32848, "Office 2016 (Dark Gray)", true, "#3f3f3f", "#2b2b2b", "#f0f0f0", "#3c78d8", "#4f4f4f",
     "#383838", "#6b6b6b"},
    {27, 32849, "Office 2016 (White)", false, "#ffffff", "#ffffff", "#262626", "#2b579a", "#ffffff",
     "#ffffff", "#d6d6d6"},
};

// Called only from the static initialiser in All, so the table is converted once.
std::vector<VisualTheme> MakeThemes() {
    std::vector<VisualTheme> out;
    for (const ThemeRow& r : kRows) {
        VisualTheme t;
        t.kitTheme = r.kitTheme;
        t.command = r.command;
        t.name = QString::fromLatin1(r.name);
        t.dark = r.dark;
        t.window = QColor(QLatin1String(r.window));
        t.base = QColor(QLatin1String(r.base));
        t.text = QColor(QLatin1String(r.text));
        t.accent = QColor(QLatin1String(r.accent));
        t.bandTop = QColor(QLatin1String(r.bandTop));
        t.bandBottom = QColor(QLatin1String(r.bandBottom));
        t.panelBorder = QColor(QLatin1String(r.panelBorder));
        out.push_back(t);
    }
    return out;
}

// Halfway between two colours: greyed text, alternate rows.
QColor Mix(const QColor& a, const QColor& b) {
    // Integer division truncates and alpha stays opaque; for example, mixing #262626 with #ffffff
    // gives (38+255)/2 = 146 per channel, which is #929292.
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

} // namespace

QPalette VisualTheme::Palette() const {
    // The constructor derives a whole palette from window as the button colour, and the lines
    // below override most roles. Roles not set here, such as Light, Mid, Dark and Shadow, keep
    // those derived shades.
    QPalette p(window);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    // Dark looks lighten base by 20%; light looks blend base with window. For Office 2007 (Blue),
    // #ffffff and #dfe9f5 give #eff4fa.
    p.setColor(QPalette::AlternateBase, dark ? base.lighter(120) : Mix(base, window));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, dark ? window.lighter(115) : window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Highlight, accent);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, dark ? window.lighter(130) : QColor(0xff, 0xff, 0xdc));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Link, dark ? accent.lighter(140) : accent);
    p.setColor(QPalette::PlaceholderText, Mix(text, base));
    // These two-argument setColor calls above set every colour group, so the Disabled overrides
    // must come after them or they would be overwritten. For Office 2013 (White), greyed text is
    // #929292.
    const QColor greyed = Mix(text, window);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, greyed);
    p.setColor(QPalette::Disabled, QPalette::Highlight, Mix(accent, window));
    return p;
}

QString VisualTheme::RibbonStyleSheet() const {
    // Dark looks run the panel gradient from a lightened window colour down to window; light looks
    // run it from base down to bandBottom.
    const QString panelTop = (dark ? window.lighter(115) : base).name();
    const QString panelBottom = (dark ? window : bandBottom).name();
    // QString::arg with several strings fills %1 to %7 in argument order. QColor::name gives
    // "#rrggbb". The selectors reach widgets by the object names RibbonBar, ApplicationButton and
    // RibbonPanel.
    return QStringLiteral(
               "#RibbonBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2); }"
               "#ApplicationButton { background: %3; color: white; border-radius: 4px; font-weight: bold; }"
               "#ApplicationButton:hover { background: %4; }"
               "#ApplicationButton::menu-indicator { image: none; }"
               "QFrame#RibbonPanel { border: 1px solid %5; border-radius: 3px;"
               " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %6, stop:1 %7); }")
        .arg(bandTop.name(), bandBottom.name(), accent.name(), accent.lighter(120).name(), panelBorder.name(),
             panelTop, panelBottom);
}

namespace VisualThemes {

const std::vector<VisualTheme>& All() {
    // A function-local static is built on the first call, and C++11 makes that initialisation
    // thread-safe. Pointers from FindByCommand therefore stay valid for the rest of the program.
    static const std::vector<VisualTheme> themes = MakeThemes();
    return themes;
}

const VisualTheme* FindByCommand(int command) {
    for (const VisualTheme& t : All())
        if (t.command == command)
            return &t;
    return nullptr;
}

// A kept command that no row carries gives the same result as nothing kept: the look of
// kInitialCommand.
const VisualTheme& Current(const Settings* settings) {
    const int command = ProfileKeys::kApplicationLook.Get(settings);
    const VisualTheme* theme = FindByCommand(command);
    return theme ? *theme : *FindByCommand(kInitialCommand);
}

void Remember(Settings* settings, const VisualTheme& theme) {
    // Only the command is stored, not kitTheme, so Current finds the look again by command.
    ProfileKeys::kApplicationLook.Set(settings, theme.command);
}

// The style changes only when the current one is not named fusion (ignoring case), so repeated
// calls keep one style object. If Fusion cannot be created, the old style stays and only the
// palette and sheet change.
void Apply(const VisualTheme& theme, QWidget* ribbon) {
    // Fusion draws every control from the palette, so each look reaches all windows.
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
            QApplication::setStyle(fusion);
    QApplication::setPalette(theme.Palette());
    // Without a ribbon, only the application palette changes. setStyleSheet replaces the widget's
    // earlier sheet, so switching looks does not pile up rules.
    if (ribbon)
        ribbon->setStyleSheet(theme.RibbonStyleSheet());
}

} // namespace VisualThemes
