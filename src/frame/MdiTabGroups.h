#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QAction;
class QMdiArea;
class QToolButton;
class QMdiSubWindow;
class QSplitter;
class QTabBar;

// The project windows as tabs, in one or more tab groups side by side
// (vertical groups) or one above the other (horizontal groups). A group
// that loses its last tab disappears.
class MdiTabGroups : public QWidget {
    Q_OBJECT
public:
    // Bits of the tab-group commands a tab may use now.
    enum AllowedBits {
        AllowNewVertical = 1,
        AllowNewHorizontal = 2,
        AllowMovePrevious = 4,
        AllowMoveNext = 8
    };

    explicit MdiTabGroups(QWidget* parent = nullptr);
    ~MdiTabGroups() override;

    void AddWindow(QMdiSubWindow* window);
    QMdiSubWindow* ActiveWindow() const;
    QList<QMdiSubWindow*> Windows() const;
    int GroupCount() const;
    QMdiArea* Group(int index) const;
    int GroupOf(const QMdiSubWindow* window) const;
    Qt::Orientation Orientation() const;

    int AllowedCommands() const;
    bool NewVerticalGroup();
    bool NewHorizontalGroup();
    bool MoveToPreviousGroup();
    bool MoveToNextGroup();
    void Activate(QMdiSubWindow* window);
    // The button at the right of the tabs lists the open windows and ends
    // with this action (the window-list dialog).
    void SetWindowListAction(QAction* action);

signals:
    void ActiveWindowChanged(QMdiSubWindow* window);
    // A right click on a tab of a group.
    void TabContextMenuRequested(const QPoint& globalPos);
    // A tab was dragged off its tab row and let go at globalPos (its window is the active one).
    void TabDropped(const QPoint& globalPos);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Follows a tab pulled off its tab row.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int VisibleCount(const QMdiArea* area) const;
    // The window is open and shown, not closed nor being destroyed.
    bool Counts(const QMdiSubWindow* window) const;
    QMdiArea* NewArea();
    bool NewGroup(Qt::Orientation orientation);
    bool MoveActive(int step);
    void MoveWindow(QMdiSubWindow* window, QMdiArea* to);
    void RemoveEmptyGroups();
    void OnWindowActivated(QMdiSubWindow* window);

    QSplitter* m_pSplitter;
    bool m_bSplit = false;
    QPointer<QMdiSubWindow> m_pActive;
    // Windows being destroyed (their addresses only), until the next turn
    // of the event loop.
    QList<const QObject*> m_going;
    // The windows' destruction reports, cut when the groups go first.
    QList<QMetaObject::Connection> m_windowWatches;
    QToolButton* m_pWindowList = nullptr;
    QPointer<QAction> m_pWindowListAction;
    // The tab row a tab was pressed on, while the button is down.
    QPointer<QTabBar> m_pPressedTabs;
};
