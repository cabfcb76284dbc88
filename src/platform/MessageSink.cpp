/*
 * Delivers a message to a sink, or logs it as "caption: text" when there is none.
 */
#include "platform/MessageSink.h"

#include <QtGlobal>

void ShowMessageTo(MessageSink* sink, const QString& text, const QString& caption) {
    if (sink)
        sink->ShowMessage(text, caption);
    else
        qWarning("%s: %s", qUtf8Printable(caption), qUtf8Printable(text));
}
