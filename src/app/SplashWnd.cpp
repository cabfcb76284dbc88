/*
 * Shows one bitmap in a frameless window centred on the primary screen's available area. A 750 ms
 * timer started on showing closes the window, which deletes it, and repaints the other visible
 * top-level windows. g_pSplashWnd points at the live window and is cleared by its destructor while
 * it still points there.
 */
#include "app/SplashWnd.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>

CSplashWnd* g_pSplashWnd = nullptr;

CSplashWnd::CSplashWnd(const QPixmap& bitmap)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_bitmap(bitmap) {
    setAttribute(Qt::WA_DeleteOnClose);
    // A null bitmap gets a 1×1 window instead of an empty size.
    setFixedSize(m_bitmap.isNull() ? QSize(1, 1) : m_bitmap.deviceIndependentSize().toSize());
    g_pSplashWnd = this;
}

CSplashWnd::~CSplashWnd() {
    if (g_pSplashWnd == this)
        g_pSplashWnd = nullptr;
}

void CSplashWnd::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (const QScreen* screen = QApplication::primaryScreen()) {
        QRect r = rect();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    if (!m_nTimer)
        m_nTimer = startTimer(750);
}

void CSplashWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_bitmap);
}

void CSplashWnd::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_nTimer)
        return;
    killTimer(m_nTimer);
    m_nTimer = 0;
    close();
    // The main window may be partly painted under the splash.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->update();
}
