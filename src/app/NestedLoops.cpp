#include "app/NestedLoops.h"

#include <QApplication>
#include <QThread>

namespace {

int g_mainLevel = 0;

// How often waiting steps look whether the nested loops have ended.
constexpr int kCheckMs = 50;

} // namespace

void NestedLoops::SetMainLevel(int level) {
    g_mainLevel = level;
}

bool NestedLoops::Running() {
    // A dialog that has just been hidden still runs its loop until the loop
    // returns: the level tells, the modal window no longer does.
    if (QThread::currentThread()->loopLevel() > g_mainLevel)
        return true;
    // Without widgets there is no dialog or menu to be up.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) &&
           (QApplication::activeModalWidget() || QApplication::activePopupWidget());
}

AfterNestedLoops::AfterNestedLoops() {
    m_check.setInterval(kCheckMs);
    QObject::connect(&m_check, &QTimer::timeout, [this] { RunWaiting(); });
}

void AfterNestedLoops::Run(std::function<void()> step) {
    if (!step)
        return;
    if (m_steps.empty() && !NestedLoops::Running()) {
        step();
        return;
    }
    m_steps.push_back(std::move(step));
    m_check.start();
}

void AfterNestedLoops::RunWaiting() {
    if (NestedLoops::Running())
        return;
    m_check.stop();
    // A step may run a loop of its own (a message) in which others are asked.
    std::vector<std::function<void()>> steps;
    steps.swap(m_steps);
    for (std::function<void()>& step : steps)
        step();
}
