#pragma once

#include <QLabel>

// A label whose picture shrinks, keeping its proportions, to the room the
// layout leaves it, so the series picture below the form's buttons shows
// whole on a low screen instead of being cut off. It is never enlarged.
class CPictureLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
