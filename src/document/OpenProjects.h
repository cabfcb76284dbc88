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
    // Before `asking` writes `path`: the file is held for it across the runs
    // of the program (its window's own file is held already); false when a
    // window of another run has that file open.
    virtual bool HoldForSave(const QString& /*path*/, const CTARVIKDoc& /*asking*/) const { return true; }
    // The save of `asking` is over: once written, its window holds the file
    // it wrote from now on; otherwise it keeps the one it held.
    virtual void SaveEnded(const CTARVIKDoc& /*asking*/, bool /*written*/) const {}
};

// Whether two paths name the same file (links and ".." resolved when the
// file exists).
bool SameProjectFile(const QString& a, const QString& b);
