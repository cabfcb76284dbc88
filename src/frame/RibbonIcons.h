#pragma once

#include <QIcon>
#include <QPixmap>

// The ribbon's pictures, drawn in code: image index of the small (16 px) or
// large (32 px) list, the application button's fan and the About sign.
namespace RibbonIcons {
QPixmap Image(int index, int size);
QIcon Icon(int index);
QIcon ApplicationButton();
QIcon About();
QIcon Undo();
} // namespace RibbonIcons
