#pragma once

#include <QPixmap>
#include <QWidget>

// The start-up picture: a frameless window that shows one bitmap and closes
// itself 750 ms after it appears. It deletes itself once closed.
class CSplashWnd : public QWidget {
    Q_OBJECT
public:
    explicit CSplashWnd(const QPixmap& bitmap);
    ~CSplashWnd() override;

    const QPixmap& Bitmap() const { return m_bitmap; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QPixmap m_bitmap;
    int m_nTimer = 0;
};

// The splash window while it exists.
extern CSplashWnd* g_pSplashWnd;
