#pragma once

#include <QString>

// Where engine and platform code send the message boxes the user must see.
// The engine never shows UI itself: the program installs a sink that shows
// real boxes, tests install a recording one.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    // One box with an OK button. An empty caption means the default caption
    // of the program (an application box).
    virtual void ShowMessage(const QString& text, const QString& caption = QString()) = 0;
};

// Sends a message to the sink when there is one; without a sink the text goes
// to the Qt warning log so that nothing is lost silently.
void ShowMessageTo(MessageSink* sink, const QString& text, const QString& caption = QString());
