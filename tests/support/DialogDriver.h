#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

// Answers the modal dialogs of a command as a user would: each step gets
// the dialog on top and says whether it dealt with it. Steps close dialogs
// through queued calls, so a dialog they open runs its loop outside the
// driver's timer.
class DialogDriver {
public:
    using Step = std::function<bool(QWidget*)>;
    explicit DialogDriver(std::vector<Step> steps) : m_steps(std::move(steps)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(20);
    }
    size_t Done() const { return m_next; }

private:
    void Poll() {
        QWidget* top = QApplication::activeModalWidget();
        if (!top || m_next >= m_steps.size())
            return;
        if (m_steps[m_next](top))
            ++m_next;
    }
    std::vector<Step> m_steps;
    size_t m_next = 0;
    QTimer m_timer;
};
