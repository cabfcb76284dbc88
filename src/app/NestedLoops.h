#pragma once

#include <QTimer>
#include <functional>
#include <vector>

// The event loops the user-interface thread runs inside the program's own: a
// dialog, a question box, a menu, a print preview. Their callers go on using
// the window and the document they were called on once the loop ends, so no
// step started by a timer, a reply or another background step may close or
// delete a window or a document while one runs (AfterNestedLoops).
namespace NestedLoops {

// The level at which the program's own event loop runs; the application sets
// it as it starts that loop. Where no loop of the program's runs (events
// driven by hand) it is 0.
void SetMainLevel(int level);
// A loop runs inside the program's own, or a modal window or a menu is up.
bool Running();

} // namespace NestedLoops

// Runs the steps that close or delete a window or a document: at once when no
// nested loop runs, otherwise once every nested loop has ended, in the order
// they were asked. A step looks again at what it acts on before it acts: the
// loop's caller may have changed or closed it meanwhile.
class AfterNestedLoops {
public:
    AfterNestedLoops();
    AfterNestedLoops(const AfterNestedLoops&) = delete;
    AfterNestedLoops& operator=(const AfterNestedLoops&) = delete;

    void Run(std::function<void()> step);
    // Steps wait for a nested loop to end.
    bool Waiting() const { return !m_steps.empty(); }

private:
    void RunWaiting();

    QTimer m_check;
    std::vector<std::function<void()>> m_steps;
};
