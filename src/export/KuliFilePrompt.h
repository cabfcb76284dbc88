#pragma once

#include <QString>

// Asks the user where to write an exported file (the UI supplies a file
// dialog, tests a fixed answer). An empty answer means Cancel.
class KuliFilePrompt {
public:
    virtual ~KuliFilePrompt() = default;
    // proposedName: the file name offered; defaultExtension without its dot;
    // filter in the dialog's "Text Files (*.x)|*.x|" form.
    virtual QString AskSaveFileName(const QString& proposedName, const QString& defaultExtension,
                                    const QString& filter) = 0;
};
