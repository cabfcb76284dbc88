#pragma once

#include <QTabWidget>

// The main form's tab control: the selection-results page and the
// comparison page.
class CDemoTab : public QTabWidget {
    Q_OBJECT
public:
    using QTabWidget::QTabWidget;
};
