#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

class CAdoConnection;
class CAdoRecordset;

// One language table of the language database: texts by numeric text id
// (column IDDESCR), the text in the table's third column. The table is read
// whole at Open, so a lookup is one hash look-up.
class CLanguage {
public:
    CLanguage();
    virtual ~CLanguage();
    CLanguage(const CLanguage&) = delete;
    CLanguage& operator=(const CLanguage&) = delete;

    // False only when the connection is not open. A table the database does
    // not hold still opens: every lookup then answers as for a missing id.
    bool Open(const QString& tableName, CAdoConnection* connection);

    // The text of id. text is first set to a single blank; for a table never
    // opened both text and the result are that blank; for an id the table
    // does not hold, a NULL text or one of 20000 characters or more the result
    // is empty while text keeps the blank; otherwise both hold the text.
    QString GetText(int32_t id, QString& text) const;
    // The returned text alone.
    QString GetText(int32_t id) const {
        QString text;
        return GetText(id, text);
    }

    bool IsOpen() const { return m_bOpen; }
    const QString& TableName() const { return m_strTable; }

    // Longest text a lookup returns (the old record buffer: 20000 characters
    // with the terminating zero).
    static constexpr int kMaxTextLength = 19999;

private:
    bool m_bOpen = false;
    std::unique_ptr<CAdoRecordset> m_pRecordset;
    bool m_bSeek = false;
    QString m_strTable;
    // id -> text; nullopt for a NULL or oversized text.
    std::unordered_map<int32_t, std::optional<QString>> m_texts;
};

// The text of id in language, or `english` when there is no language or it
// holds no text for id (a table older than the text).
QString TextOrEnglish(const CLanguage* language, int32_t id, const char* english);

// The interface language and the print language, opened at start-up.
extern CLanguage g_langUI;
extern CLanguage g_langPrint;
