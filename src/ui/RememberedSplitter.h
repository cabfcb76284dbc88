#pragma once

#include <QList>
#include <QString>

class QSplitter;
class Settings;

// Where the user leaves a splitter's handle is kept in the settings
// ("Settings" section, one key per splitter) and given to every splitter of
// that key made later: the next project window, the next start.
namespace RememberedSplitter {

// Gives the splitter the position kept under key, when there is one, else
// firstSizes (when given), and keeps each position the user drags it to;
// true when a kept position was given.
bool Attach(QSplitter* splitter, Settings* settings, const QString& key, const QList<int>& firstSizes = {});

} // namespace RememberedSplitter
