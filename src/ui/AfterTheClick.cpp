/*
 * Runs a step at once, or, while a mouse button is held, only after that button's release has been
 * handled: a ReleaseWatcher filters every application event until the first release, then posts
 * the step to a later turn of the event loop.
 */
#include "ui/AfterTheClick.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

namespace {

// Waits for the release of the held button, then queues the step behind
// the release's own handling (a button's click).
class ReleaseWatcher : public QObject {
public:
    ReleaseWatcher(QObject* context, std::function<void()> step) : QObject(context), m_step(std::move(step)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease && !m_released) {
            m_released = true;
            QTimer::singleShot(0, this, [this] {
                // The step is moved out first, so the watcher keeps no copy of it once it runs.
                const std::function<void()> step = std::move(m_step);
                deleteLater();
                step();
            });
        }
        // Returning false lets the release reach its target, so the click finishes before the
        // queued step runs.
        return false;
    }

private:
    std::function<void()> m_step;
    bool m_released = false;
};

} // namespace

void AfterTheClick(QObject* context, std::function<void()> step) {
    if (QGuiApplication::mouseButtons() == Qt::NoButton) {
        step();
        return;
    }
    new ReleaseWatcher(context, std::move(step));
}
