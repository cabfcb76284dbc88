/*
 * Reads texts, option values and unit labels through a document's context; a null document,
 * language or settings gives an empty text or the option read with null settings. The screen and
 * print variants differ only in the context language they read.
 */
#include "ui/DocViewTexts.h"

#include "document/SoundOption.h"
#include "document/TARVIKDoc.h"
#include "document/UnitTitle.h"
#include "fandata/Language.h"

QString DocText(const CTARVIKDoc* doc, int id) {
    const CLanguage* language = doc ? doc->Context().language : nullptr;
    return language ? language->GetText(id) : QString();
}

QString DocPrintText(const CTARVIKDoc* doc, int id) {
    const CLanguage* language = doc ? doc->Context().printLanguage : nullptr;
    return language ? language->GetText(id) : QString();
}

int DocOption(const CTARVIKDoc* doc, const IntOption& option) {
    return option.Get(doc ? doc->Context().settings : nullptr);
}

namespace {

QString SoundTitle(const CTARVIKDoc* doc, QString (*text)(const CTARVIKDoc*, int)) {
    // The texts name "dB"; A-weighted levels are in "dB(A)".
    QString title = text(doc, DocOption(doc, ProfileKeys::kSoundPressure) != 0 ? 1503 : 1010);
    return title.replace(QStringLiteral("dB"), SoundUnit(doc ? doc->Context().settings : nullptr));
}

} // namespace

QString DocUnitLabel(const CTARVIKDoc* doc, int type) {
    // A type of 0 or below has no label.
    return doc && type > 0 ? doc->m_unitsA.Label(type) : QString();
}

QString DocUnitText(const CTARVIKDoc* doc, int id, const QString& plain, int type) {
    return UnitTitle(DocText(doc, id), plain, DocUnitLabel(doc, type));
}

QString SoundColumnTitle(const CTARVIKDoc* doc) {
    return SoundTitle(doc, DocText);
}

QString SoundColumnPrintTitle(const CTARVIKDoc* doc) {
    return SoundTitle(doc, DocPrintText);
}
