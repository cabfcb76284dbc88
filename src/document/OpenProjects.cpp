/*
 * Compares project paths by canonical path, or by cleaned absolute path when the file does not
 * exist; empty paths never match.
 */
#include "document/OpenProjects.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString FileKey(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

bool SameProjectFile(const QString& a, const QString& b) {
    return !a.isEmpty() && !b.isEmpty() && FileKey(a) == FileKey(b);
}
