#include "ui/DocViewTexts.h"

#include "document/TARVIKDoc.h"
#include "fandata/Language.h"
#include "platform/Settings.h"

QString DocText(const CTARVIKDoc* doc, int id) {
    const CLanguage* language = doc ? doc->Context().language : nullptr;
    return language ? language->GetText(id) : QString();
}

int DocOption(const CTARVIKDoc* doc, const char* key, int defaultValue) {
    const Settings* settings = doc ? doc->Context().settings : nullptr;
    return settings
               ? settings->GetProfileInt(QStringLiteral("Options"), QString::fromLatin1(key), defaultValue)
               : defaultValue;
}

QString SoundColumnTitle(const CTARVIKDoc* doc) {
    QString text = DocText(doc, DocOption(doc, "SoundP", 0) != 0 ? 1503 : 1010);
    if (DocOption(doc, "DB", 0) == 1)
        text.replace(QStringLiteral("dB"), QStringLiteral("dB(A)"));
    return text;
}
