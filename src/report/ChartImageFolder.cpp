/*
 * Creates the chart folder from a temporary template and numbers each new name from 1.
 */
#include "report/ChartImageFolder.h"

#include <QDir>

ChartImageFolder::ChartImageFolder() : m_dir(QDir::tempPath() + QStringLiteral("/brisanto-charts-XXXXXX")) {}

QString ChartImageFolder::NewImagePath(const QString& stem, const QString& suffix) {
    return m_dir.filePath(QStringLiteral("%1-%2.%3").arg(stem).arg(++m_next).arg(suffix));
}
