#pragma once

#include "platform/ProfileKeys.h"

#include <QHash>
#include <QString>

#include <span>

class CTARVIKDoc;

// What the result pages read through their document's context: interface
// texts and "Options" settings. Without a document, a language or settings
// they give an empty text and the default.
QString DocText(const CTARVIKDoc* doc, int id);
// A print text: what the pages hand to the report (chart pictures) speaks
// the report's language.
QString DocPrintText(const CTARVIKDoc* doc, int id);
int DocOption(const CTARVIKDoc* doc, const IntOption& option);
// A title that names its unit (`plain`, "m3/h") with the display unit of
// quantity type `type` in its place; while that unit has no label the title
// keeps its own. DocUnitText: the same for interface text id.
QString UnitTitle(const CTARVIKDoc* doc, QString title, const QString& plain, int type);
QString DocUnitText(const CTARVIKDoc* doc, int id, const QString& plain, int type);
// The title of a sound column or axis: sound pressure or power as the
// options choose, in dB(A) where they ask for it.
QString SoundColumnTitle(const CTARVIKDoc* doc);

// What a performance chart picture says on paper instead of the screen's
// texts: its axis titles (with and without units) and the names of the
// series of `seriesTexts`, each interface text paired with the print text.
QHash<QString, QString> PerformanceChartPrintTexts(const CTARVIKDoc* doc, std::span<const int> seriesTexts);
