#pragma once

#include <QString>

// The registered document template: it creates project documents with their
// child windows. The document and frame libraries supply it; the application
// only opens, creates and saves through it.
class CDocTemplate {
public:
    virtual ~CDocTemplate() = default;
    // Opens the project file at path, or a new project when path is empty.
    // False when nothing could be opened (the template has told the user).
    virtual bool OpenDocumentFile(const QString& path) = 0;
    // Asks to save every modified document; false when the user cancelled.
    virtual bool SaveAllModified() = 0;
};
