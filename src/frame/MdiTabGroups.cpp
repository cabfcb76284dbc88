#include "frame/MdiTabGroups.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

MdiTabGroups::MdiTabGroups(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pSplitter = new QSplitter(Qt::Horizontal, this);
    m_pSplitter->setChildrenCollapsible(false);
    layout->addWidget(m_pSplitter);
    NewArea();
}

MdiTabGroups::~MdiTabGroups() {
    // Windows deleted with the areas below must not report to this object,
    // which by then is only a QWidget.
    for (const QMetaObject::Connection& watch : std::as_const(m_windowWatches))
        disconnect(watch);
    for (int i = 0; i < GroupCount(); ++i)
        disconnect(Group(i), nullptr, this, nullptr);
}

QMdiArea* MdiTabGroups::NewArea() {
    auto* area = new QMdiArea(m_pSplitter);
    area->setViewMode(QMdiArea::TabbedView);
    area->setTabsClosable(true);
    area->setTabsMovable(true);
    area->setDocumentMode(true);
    area->setBackground(QColor(171, 183, 199));
    m_pSplitter->addWidget(area);
    connect(area, &QMdiArea::subWindowActivated, this, &MdiTabGroups::OnWindowActivated);
    // The tab bar exists once the area is in tab mode; take its right clicks.
    if (auto* tabs = area->findChild<QTabBar*>()) {
        // Tabs as wide as their titles, leaving the corner for the window list.
        tabs->setExpanding(false);
        tabs->setContextMenuPolicy(Qt::CustomContextMenu);
        tabs->installEventFilter(this);
        connect(tabs, &QTabBar::customContextMenuRequested, this, [this, area, tabs](const QPoint& pos) {
            const int index = tabs->tabAt(pos);
            if (index < 0)
                return;
            const QList<QMdiSubWindow*> windows = area->subWindowList();
            if (index < windows.size())
                Activate(windows[index]);
            emit TabContextMenuRequested(tabs->mapToGlobal(pos));
        });
    }
    return area;
}

void MdiTabGroups::OnWindowActivated(QMdiSubWindow* window) {
    if (window) {
        m_pActive = window;
        emit ActiveWindowChanged(window);
        return;
    }
    // An area lost its active window: the window is closing, or another
    // group took the focus (which reports its own activation).
    QTimer::singleShot(0, this, [this] {
        m_going.clear(); // gone from their areas by now
        RemoveEmptyGroups();
        if (!m_pActive || m_pActive->isHidden()) {
            m_pActive = ActiveWindow();
            emit ActiveWindowChanged(m_pActive);
        }
    });
}

void MdiTabGroups::AddWindow(QMdiSubWindow* window) {
    QMdiArea* area = Group(qMax(0, GroupOf(ActiveWindow())));
    area->addSubWindow(window);
    m_windowWatches.removeIf([](const QMetaObject::Connection& watch) { return !watch; });
    // A window being destroyed stays in its area until its QObject part
    // goes: from its report on it no longer counts and is never called.
    m_going.removeAll(window);
    m_windowWatches << connect(window, &QObject::destroyed, this, [this](QObject* gone) {
        // The active window is found again on the next turn of the event
        // loop; a pointer to one being destroyed is not even read.
        m_going << gone;
        m_pActive.clear();
        OnWindowActivated(nullptr);
    });
    window->showMaximized();
    Activate(window);
}

bool MdiTabGroups::Counts(const QMdiSubWindow* window) const {
    // A closed window stays in its area until it is deleted: it no longer
    // counts. The address of one being destroyed is all that is read.
    return window && !m_going.contains(window) && !window->isHidden();
}

QMdiSubWindow* MdiTabGroups::ActiveWindow() const {
    if (Counts(m_pActive))
        return m_pActive;
    for (int i = 0; i < GroupCount(); ++i)
        if (QMdiSubWindow* w = Group(i)->currentSubWindow(); Counts(w))
            return w;
    const QList<QMdiSubWindow*> windows = Windows();
    return windows.isEmpty() ? nullptr : windows.first();
}

QList<QMdiSubWindow*> MdiTabGroups::Windows() const {
    QList<QMdiSubWindow*> out;
    for (int i = 0; i < GroupCount(); ++i)
        for (QMdiSubWindow* w : Group(i)->subWindowList())
            if (Counts(w))
                out << w;
    return out;
}

int MdiTabGroups::VisibleCount(const QMdiArea* area) const {
    int n = 0;
    for (QMdiSubWindow* w : area->subWindowList())
        n += Counts(w) ? 1 : 0;
    return n;
}

int MdiTabGroups::GroupCount() const {
    return m_pSplitter->count();
}

QMdiArea* MdiTabGroups::Group(int index) const {
    return qobject_cast<QMdiArea*>(m_pSplitter->widget(index));
}

int MdiTabGroups::GroupOf(const QMdiSubWindow* window) const {
    if (!window)
        return -1;
    for (int i = 0; i < GroupCount(); ++i)
        if (Group(i)->subWindowList().contains(const_cast<QMdiSubWindow*>(window)) && Counts(window))
            return i;
    return -1;
}

Qt::Orientation MdiTabGroups::Orientation() const {
    return m_pSplitter->orientation();
}

int MdiTabGroups::AllowedCommands() const {
    const int group = GroupOf(ActiveWindow());
    if (group < 0)
        return 0;
    int allowed = 0;
    if (VisibleCount(Group(group)) > 1) {
        // Groups run one way only: the first split decides it.
        if (!m_bSplit || GroupCount() < 2 || Orientation() == Qt::Horizontal)
            allowed |= AllowNewVertical;
        if (!m_bSplit || GroupCount() < 2 || Orientation() == Qt::Vertical)
            allowed |= AllowNewHorizontal;
    }
    if (group > 0)
        allowed |= AllowMovePrevious;
    if (group < GroupCount() - 1)
        allowed |= AllowMoveNext;
    return allowed;
}

bool MdiTabGroups::NewGroup(Qt::Orientation orientation) {
    const int bit = orientation == Qt::Horizontal ? AllowNewVertical : AllowNewHorizontal;
    if (!(AllowedCommands() & bit))
        return false;
    QMdiSubWindow* window = ActiveWindow();
    const int group = GroupOf(window);
    m_pSplitter->setOrientation(orientation);
    m_bSplit = true;
    QMdiArea* area = NewArea();
    m_pSplitter->insertWidget(group + 1, area);
    MoveWindow(window, area);
    return true;
}

bool MdiTabGroups::NewVerticalGroup() {
    return NewGroup(Qt::Horizontal);
}

bool MdiTabGroups::NewHorizontalGroup() {
    return NewGroup(Qt::Vertical);
}

bool MdiTabGroups::MoveActive(int step) {
    QMdiSubWindow* window = ActiveWindow();
    const int group = GroupOf(window);
    const int target = group + step;
    if (group < 0 || target < 0 || target >= GroupCount())
        return false;
    MoveWindow(window, Group(target));
    return true;
}

bool MdiTabGroups::MoveToPreviousGroup() {
    return MoveActive(-1);
}

bool MdiTabGroups::MoveToNextGroup() {
    return MoveActive(1);
}

void MdiTabGroups::MoveWindow(QMdiSubWindow* window, QMdiArea* to) {
    QMdiArea* from = Group(GroupOf(window));
    if (!from || from == to)
        return;
    from->removeSubWindow(window);
    to->addSubWindow(window);
    window->showMaximized();
    RemoveEmptyGroups();
    Activate(window);
}

void MdiTabGroups::RemoveEmptyGroups() {
    for (int i = GroupCount() - 1; i >= 0 && GroupCount() > 1; --i) {
        QMdiArea* area = Group(i);
        if (VisibleCount(area) == 0 && area->subWindowList().isEmpty())
            delete area;
    }
    if (GroupCount() == 1)
        m_bSplit = false;
}

void MdiTabGroups::Activate(QMdiSubWindow* window) {
    const int group = GroupOf(window);
    if (group < 0)
        return;
    Group(group)->setActiveSubWindow(window);
    if (m_pActive != window) {
        m_pActive = window;
        emit ActiveWindowChanged(window);
    }
}

void MdiTabGroups::SetWindowListAction(QAction* action) {
    m_pWindowListAction = action;
    if (!m_pWindowList) {
        // A small list button over the top right corner of the tab row.
        m_pWindowList = new QToolButton(this);
        m_pWindowList->setObjectName(QStringLiteral("WindowListButton"));
        m_pWindowList->setArrowType(Qt::DownArrow);
        m_pWindowList->setAutoRaise(true);
        m_pWindowList->setPopupMode(QToolButton::InstantPopup);
        auto* menu = new QMenu(m_pWindowList);
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            menu->clear();
            for (QMdiSubWindow* w : Windows()) {
                QAction* a = menu->addAction(w->windowTitle());
                a->setCheckable(true);
                a->setChecked(w == ActiveWindow());
                connect(a, &QAction::triggered, this, [this, w] { Activate(w); });
            }
            if (m_pWindowListAction) {
                menu->addSeparator();
                menu->addAction(m_pWindowListAction);
            }
        });
        m_pWindowList->setMenu(menu);
    }
    m_pWindowList->resize(22, 22);
    m_pWindowList->raise();
}

bool MdiTabGroups::eventFilter(QObject* watched, QEvent* event) {
    auto* tabs = qobject_cast<QTabBar*>(watched);
    if (!tabs)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        m_pPressedTabs = mouse->button() == Qt::LeftButton && tabs->tabAt(mouse->position().toPoint()) >= 0
                             ? tabs
                             : nullptr;
    } else if (event->type() == QEvent::MouseButtonRelease && m_pPressedTabs == tabs) {
        m_pPressedTabs = nullptr;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Let go above or below the tab row: the tab was dropped, not moved along the row.
        const int margin = QApplication::startDragDistance();
        const QPoint at = mouse->position().toPoint();
        if (mouse->button() == Qt::LeftButton && (at.y() < -margin || at.y() > tabs->height() + margin)) {
            const QPoint global = mouse->globalPosition().toPoint();
            QMetaObject::invokeMethod(
                this, [this, global] { emit TabDropped(global); }, Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MdiTabGroups::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_pWindowList) {
        m_pWindowList->move(width() - m_pWindowList->width() - 2, 2);
        m_pWindowList->raise();
    }
}
