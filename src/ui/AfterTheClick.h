#pragma once

#include <functional>

class QObject;

// A message box opened while a mouse button is held takes that button's
// release: the click that moved the focus (onto CALCOLA, say) never
// happens. A step that a focus change brings about goes through here: it
// runs now when no button is held, else once the button is released and
// its click has done its work; never when `context` is gone by then.
void AfterTheClick(QObject* context, std::function<void()> step);
