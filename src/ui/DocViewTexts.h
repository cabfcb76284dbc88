#pragma once

#include "platform/ProfileKeys.h"

#include <QString>

class CTARVIKDoc;

// What the result pages read through their document's context: interface
// texts and "Options" settings. Without a document, a language or settings
// they give an empty text and the default.
QString DocText(const CTARVIKDoc* doc, int id);
// A print text: what the pages hand to the report (chart pictures) speaks
// the report's language.
QString DocPrintText(const CTARVIKDoc* doc, int id);
int DocOption(const CTARVIKDoc* doc, const IntOption& option);
// The display-unit label of quantity type `type`; empty without a document
// or a type.
QString DocUnitLabel(const CTARVIKDoc* doc, int type);
// Interface text `id`, which names its unit (`plain`, "m3/h"), with the
// display unit of quantity type `type` in its place (UnitTitle).
QString DocUnitText(const CTARVIKDoc* doc, int id, const QString& plain, int type);
// The title of a sound column or axis: sound pressure or power as the
// options choose, in their sound unit (SoundUnit); and the same in the
// print language, for a picture on paper.
QString SoundColumnTitle(const CTARVIKDoc* doc);
QString SoundColumnPrintTitle(const CTARVIKDoc* doc);
