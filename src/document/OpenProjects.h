#pragma once

#include <QString>

class CTARVIKDoc;

// The projects open in the program, asked before a project is written to a
// file, so that no save writes over the file another open project holds.
class OpenProjects {
public:
    virtual ~OpenProjects() = default;
    // The title of an open project other than `asking` whose file is `path`;
    // empty when there is none.
    virtual QString HolderOf(const QString& path, const CTARVIKDoc& asking) const = 0;
};

// Whether two paths name the same file (links and ".." resolved when the
// file exists).
bool SameProjectFile(const QString& a, const QString& b);
