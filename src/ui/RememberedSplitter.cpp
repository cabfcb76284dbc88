#include "ui/RememberedSplitter.h"

#include "platform/Settings.h"

#include <QByteArray>
#include <QSplitter>

namespace {

const QString kSection = QStringLiteral("Settings");

bool Restore(QSplitter* splitter, const Settings& settings, const QString& key) {
    // A state that is not a splitter's (or not one of this shape) is refused
    // by the splitter, which then keeps its own sizes.
    const QByteArray kept = QByteArray::fromBase64(settings.GetProfileString(kSection, key).toLatin1());
    return !kept.isEmpty() && splitter->restoreState(kept);
}

} // namespace

bool RememberedSplitter::Attach(QSplitter* splitter, Settings* settings, const QString& key,
                                const QList<int>& firstSizes) {
    const bool kept = settings && Restore(splitter, *settings, key);
    if (!kept && !firstSizes.isEmpty())
        splitter->setSizes(firstSizes);
    if (!settings)
        return false;
    QObject::connect(splitter, &QSplitter::splitterMoved, splitter, [splitter, settings, key] {
        settings->WriteProfileString(kSection, key, QString::fromLatin1(splitter->saveState().toBase64()));
    });
    return kept;
}
