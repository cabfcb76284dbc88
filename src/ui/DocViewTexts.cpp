#include "ui/DocViewTexts.h"

#include "document/TARVIKDoc.h"
#include "fandata/Language.h"
#include "fandata/QuantityType.h"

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
    QString title = text(doc, DocOption(doc, ProfileKeys::kSoundPressure) != 0 ? 1503 : 1010);
    if (DocOption(doc, ProfileKeys::kAWeighted) == 1)
        title.replace(QStringLiteral("dB"), QStringLiteral("dB(A)"));
    return title;
}

// The axes of the performance charts: title id, the unit its text names and
// the unit's type.
struct AxisTitle {
    int id;
    const char* plain;
    int type;
};
constexpr AxisTitle kAxisTitles[] = {{1160, "m3/h", Quantity::Flow},
                                     {1170, "Pa", Quantity::Pressure},
                                     {1000, "kW", Quantity::Power},
                                     {568, "", 0}};

} // namespace

QString UnitTitle(const CTARVIKDoc* doc, QString title, const QString& plain, int type) {
    // An entry never loaded converts nothing: its values are in the unit the
    // text names, so the text keeps it.
    if (const QString label = doc && type > 0 ? doc->m_unitsA.Label(type) : QString(); !label.isEmpty())
        title.replace(plain, label);
    return title;
}

QString DocUnitText(const CTARVIKDoc* doc, int id, const QString& plain, int type) {
    return UnitTitle(doc, DocText(doc, id), plain, type);
}

QString SoundColumnTitle(const CTARVIKDoc* doc) {
    return SoundTitle(doc, DocText);
}

QHash<QString, QString> PerformanceChartPrintTexts(const CTARVIKDoc* doc, std::span<const int> seriesTexts) {
    QHash<QString, QString> texts;
    for (const AxisTitle& axis : kAxisTitles) {
        const QString plain = QString::fromLatin1(axis.plain);
        texts.insert(DocText(doc, axis.id), DocPrintText(doc, axis.id));
        texts.insert(UnitTitle(doc, DocText(doc, axis.id), plain, axis.type),
                     UnitTitle(doc, DocPrintText(doc, axis.id), plain, axis.type));
    }
    texts.insert(SoundTitle(doc, DocText), SoundTitle(doc, DocPrintText));
    for (int id : seriesTexts)
        texts.insert(DocText(doc, id), DocPrintText(doc, id));
    texts.remove(QString());
    return texts;
}
