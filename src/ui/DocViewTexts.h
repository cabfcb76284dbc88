#pragma once

#include <QString>

class CTARVIKDoc;

// What the result pages read through their document's context: interface
// texts and "Options" settings. Without a document, a language or settings
// they give an empty text and the default.
QString DocText(const CTARVIKDoc* doc, int id);
int DocOption(const CTARVIKDoc* doc, const char* key, int defaultValue);
// The title of a sound column or axis: sound pressure or power as the
// options choose, in dB(A) where they ask for it.
QString SoundColumnTitle(const CTARVIKDoc* doc);
