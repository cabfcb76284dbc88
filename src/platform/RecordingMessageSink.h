/*
 * Stores each ShowMessage call's text and caption in arrival order instead of displaying them.
 * Tests read them back through Messages(), or only the texts through Texts(), and can empty the
 * record with Clear().
 */
#pragma once

#include "platform/MessageSink.h"

#include <QStringList>
#include <vector>

// A message sink that keeps every message instead of showing it (tests).
class RecordingMessageSink : public MessageSink {
public:
    struct Message {
        QString text;
        QString caption;
    };

    void ShowMessage(const QString& text, const QString& caption = QString()) override {
        m_messages.push_back({text, caption});
    }

    const std::vector<Message>& Messages() const { return m_messages; }
    QStringList Texts() const {
        QStringList out;
        for (const auto& m : m_messages)
            out << m.text;
        return out;
    }
    void Clear() { m_messages.clear(); }

private:
    std::vector<Message> m_messages;
};
