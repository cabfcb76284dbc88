#pragma once

#include <QObject>

class QWidget;

// Lists and number boxes take the mouse wheel only while they have the
// focus: otherwise the wheel scrolls what holds them, so a form turned over
// with the wheel never changes the value passing under the pointer.
class WheelNeedsFocus : public QObject {
    Q_OBJECT
public:
    // Guards every combo box and spin box inside root (root included). A
    // guarded widget no longer takes the focus from the wheel itself.
    static void Guard(QWidget* root);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WheelNeedsFocus(QObject* parent) : QObject(parent) {}
};
