#pragma once

#include <QString>

// Questions the start-up asks the user. The program answers them with
// message boxes; tests answer them from a script.
class AppPrompts {
public:
    virtual ~AppPrompts() = default;
    // A question with Yes and No buttons (question icon); true for Yes.
    virtual bool AskYesNo(const QString& text, const QString& caption = QString()) = 0;
    // A warning with an OK button.
    virtual void ShowWarning(const QString& text, const QString& caption = QString()) = 0;
};
