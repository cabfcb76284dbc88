#include "ui/RememberedSplitter.h"

#include "platform/ProfileKeys.h"

#include <QByteArray>
#include <QEvent>
#include <QSplitter>

namespace {

const QString kSection = QLatin1String(ProfileKeys::kSplitterSection);

bool Restore(QSplitter* splitter, const Settings& settings, const QString& key) {
    // A state that is not a splitter's (or not one of this shape) is refused
    // by the splitter, which then keeps its own sizes.
    const QByteArray kept = QByteArray::fromBase64(settings.GetProfileString(kSection, key).toLatin1());
    return !kept.isEmpty() && splitter->restoreState(kept);
}

// Gives a two-pane splitter's second pane its first size once the splitter
// has a size of its own, the first pane the rest; then it goes.
class FirstDivision : public QObject {
public:
    FirstDivision(QSplitter* splitter, int secondSize) : QObject(splitter), m_secondSize(secondSize) {
        splitter->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* splitter = static_cast<QSplitter*>(watched);
        if (event->type() == QEvent::Resize && splitter->count() == 2) {
            const int length =
                splitter->orientation() == Qt::Vertical ? splitter->height() : splitter->width();
            const int panes = length - splitter->handleWidth();
            if (panes > 0) {
                splitter->setSizes({panes - m_secondSize, m_secondSize});
                splitter->removeEventFilter(this);
                deleteLater();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int m_secondSize;
};

} // namespace

QSplitter* RememberedSplitter::TwoPanes(Qt::Orientation orientation, QWidget* first, QWidget* second,
                                        int growingPane) {
    auto* splitter = new QSplitter(orientation);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(first);
    splitter->addWidget(second);
    splitter->setStretchFactor(0, growingPane == 0 ? 1 : 0);
    splitter->setStretchFactor(1, growingPane == 1 ? 1 : 0);
    return splitter;
}

bool RememberedSplitter::Attach(QSplitter* splitter, Settings* settings, const QString& key,
                                int secondPaneFirstSize) {
    const bool kept = settings && Restore(splitter, *settings, key);
    if (!kept && secondPaneFirstSize > 0)
        new FirstDivision(splitter, secondPaneFirstSize);
    if (!settings)
        return false;
    QObject::connect(splitter, &QSplitter::splitterMoved, splitter, [splitter, settings, key] {
        settings->WriteProfileString(kSection, key, QString::fromLatin1(splitter->saveState().toBase64()));
    });
    return kept;
}
