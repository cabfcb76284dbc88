/*
 * Lists the main frame's child windows by title, with each item holding its CChildFrame as a
 * QObject* under Qt::UserRole. Activate works on the current item, goes through the frame's tab
 * groups and closes the dialog; Save and Close work on every selected item. After Save and Close,
 * Fill rebuilds the list from CMainFrame::Children so it shows the windows that remain.
 */
#include "frame/WindowListDialog.h"

#include "frame/ChildFrame.h"
#include "frame/FrameDocument.h"
#include "frame/MainFrame.h"
#include "frame/MdiTabGroups.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

WindowListDialog::WindowListDialog(CMainFrame* frame) : QDialog(frame), m_pFrame(frame) {
    setWindowTitle(tr("Windows"));
    auto* row = new QHBoxLayout(this);
    m_pList = new QListWidget(this);
    // Extended selection lets Save and Close act on several windows, while Activate uses only the
    // current item.
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    row->addWidget(m_pList, 1);
    auto* buttons = new QVBoxLayout;
    auto* activate = new QPushButton(tr("&Activate"), this);
    auto* save = new QPushButton(tr("&Save"), this);
    auto* close = new QPushButton(tr("&Close Window(s)"), this);
    auto* ok = new QPushButton(tr("OK"), this);
    for (QPushButton* b : {activate, save, close, ok})
        buttons->addWidget(b);
    buttons->addStretch(1);
    row->addLayout(buttons);
    connect(activate, &QPushButton::clicked, this, &WindowListDialog::ActivateSelected);
    connect(save, &QPushButton::clicked, this, &WindowListDialog::SaveSelected);
    connect(close, &QPushButton::clicked, this, &WindowListDialog::CloseSelected);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pList, &QListWidget::itemDoubleClicked, this, &WindowListDialog::ActivateSelected);
    Fill();
}

void WindowListDialog::Fill() {
    m_pList->clear();
    for (CChildFrame* child : m_pFrame->Children()) {
        auto* item = new QListWidgetItem(child->windowTitle(), m_pList);
        // Storing the frame as a QObject* lets qobject_cast return null later if the object is not
        // a CChildFrame.
        item->setData(Qt::UserRole, QVariant::fromValue<QObject*>(child));
        // The active child becomes the current item, so pressing Activate straight away selects
        // the window already in front.
        if (child == m_pFrame->ActiveChild())
            m_pList->setCurrentItem(item);
    }
}

void WindowListDialog::ActivateSelected() {
    if (QListWidgetItem* item = m_pList->currentItem())
        if (auto* child = qobject_cast<CChildFrame*>(item->data(Qt::UserRole).value<QObject*>()))
            m_pFrame->TabGroups()->Activate(child);
    // The dialog is accepted even when there is no current item or the cast fails.
    accept();
}

void WindowListDialog::SaveSelected() {
    for (QListWidgetItem* item : m_pList->selectedItems())
        if (auto* child = qobject_cast<CChildFrame*>(item->data(Qt::UserRole).value<QObject*>()))
            if (child->Document())
                child->Document()->Save();
    // The list is rebuilt so it shows the windows' titles as they are after saving.
    Fill();
}

void WindowListDialog::CloseSelected() {
    // All pointers are gathered before any close. QPointer turns null if a frame is deleted while
    // others close, so such frames are skipped.
    QList<QPointer<CChildFrame>> chosen;
    for (QListWidgetItem* item : m_pList->selectedItems())
        chosen << qobject_cast<CChildFrame*>(item->data(Qt::UserRole).value<QObject*>());
    for (const QPointer<CChildFrame>& child : chosen)
        if (child)
            child->close();
    // A window may stay open after close(), so the rebuilt list shows whatever windows are still
    // there.
    Fill();
}
