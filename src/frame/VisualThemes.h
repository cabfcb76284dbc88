#pragma once

#include "platform/ProfileKeys.h"

#include <QColor>
#include <QPalette>
#include <QString>
#include <vector>

class QWidget;
class Settings;

// One look of the program: the Qt palette and style of every window, and
// the colours of the ribbon band. Each look has a command that selects it.
struct VisualTheme {
    int kitTheme = 0; // the look's number, as older settings store it
    int command = 0;  // the command that selects it
    QString name;     // menu text
    bool dark = false;
    QColor window;      // window and button faces
    QColor base;        // edit and list backgrounds
    QColor text;        // text on window and base
    QColor accent;      // selection, application button
    QColor bandTop;     // ribbon band, top and bottom of its gradient
    QColor bandBottom;  //
    QColor panelBorder; // ribbon panel frames

    QPalette Palette() const;
    // The ribbon's style sheet in this look.
    QString RibbonStyleSheet() const;
};

namespace VisualThemes {

// The look of a first start (ProfileKeys::kApplicationLook keeps the chosen
// look's command).
inline constexpr int kInitialCommand = ProfileKeys::kApplicationLook.DefaultLiteral();

// The fourteen looks, in menu order.
const std::vector<VisualTheme>& All();
// The look of a command; null when the id is no look's command.
const VisualTheme* FindByCommand(int command);

// The kept look, or the initial one when none (or an unknown id) is kept.
const VisualTheme& Current(const Settings* settings);
// Keeps the look's command in the settings.
void Remember(Settings* settings, const VisualTheme& theme);

// Gives the application the look's style and palette, and the ribbon (when
// given) its band colours.
void Apply(const VisualTheme& theme, QWidget* ribbon = nullptr);

} // namespace VisualThemes
