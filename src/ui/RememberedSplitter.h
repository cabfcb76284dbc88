#pragma once

#include "platform/ProfileKeys.h"

#include <QString>
#include <Qt>

class QSplitter;
class QWidget;

// Where the user leaves a splitter's handle is kept in the settings (one key
// per splitter, ProfileKeys::kFormSplitter and its siblings) and given to
// every splitter of that key made later: the next project window, the next
// start.
namespace RememberedSplitter {

// A splitter of two panes the user divides, neither of which can be
// dragged shut; the growing pane (0 or 1) takes what the window gains or
// loses, the other keeps its length.
QSplitter* TwoPanes(Qt::Orientation orientation, QWidget* first, QWidget* second, int growingPane);

// Gives the splitter the position kept under key, when there is one, and
// keeps each position the user drags it to; true when a kept position was
// given. Without one, a two-pane splitter given secondPaneFirstSize starts
// with its second pane that long and its first pane the rest.
bool Attach(QSplitter* splitter, Settings* settings, const QString& key, int secondPaneFirstSize = 0);

} // namespace RememberedSplitter
