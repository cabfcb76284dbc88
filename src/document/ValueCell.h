#pragma once

#include <QString>
#include <QVariant>

// One cell of a value table: the value the table sorts on and the text it
// shows. A cell without a value sorts on its text.
struct ValueCell {
    QVariant value;
    QString text;
    QString toolTip; // empty: none
};
