/*
 * Loads a language table into memory once at Open and serves texts from a hash map. The recordset
 * is closed again after the load, so lookups never touch the database. TextOrEnglish adds an
 * English fallback on top of GetText.
 */
#include "fandata/Language.h"

#include "fandata/mradors.h"

CLanguage g_langUI;
CLanguage g_langPrint;

CLanguage::CLanguage() = default;

CLanguage::~CLanguage() {
    if (m_pRecordset)
        m_pRecordset->Close();
}

bool CLanguage::Open(const QString& tableName, CAdoConnection* connection) {
    if (!connection || connection->State() != adStateOpen)
        return false;
    // A table reopened on another connection must not keep reading through
    // the old one, which may be closed or gone.
    if (!m_pRecordset || m_pRecordset->Owner() != connection)
        m_pRecordset = std::make_unique<CAdoRecordset>(connection);
    // Clearing before the load means a table that fails to open, or that lacks the key column,
    // keeps no texts from an earlier table, yet still counts as open.
    m_pRecordset->Close();
    m_texts.clear();
    m_bSeek = false;
    // The table name comes from the settings: it is quoted as a name by the
    // recordset, never pasted into SQL.
    if (m_pRecordset->Open(adOpenDynamic, tableName, adLockReadOnly, adCmdTableDirect)) {
        int keyColumn = -1;
        QString name;
        for (int i = 0; i < m_pRecordset->FieldCount(); ++i)
            if (m_pRecordset->GetFieldName(i, name).compare(QLatin1String("IDDESCR"), Qt::CaseInsensitive) ==
                0) {
                keyColumn = i;
                break;
            }
        // The text is always read from the third column, index 2, wherever the key column is.
        if (keyColumn >= 0 && m_pRecordset->FieldCount() >= 3) {
            m_texts.reserve(static_cast<size_t>(m_pRecordset->GetRecordCount()));
            for (m_pRecordset->MoveFirst(); !m_pRecordset->IsEOF(); m_pRecordset->MoveNext()) {
                int32_t id = 0;
                // Rows whose key does not convert to int32 are skipped.
                if (!m_pRecordset->GetFieldValue(keyColumn).TryToInt32(id))
                    continue;
                const Variant text = m_pRecordset->GetFieldValue(2);
                std::optional<QString> value;
                if (!text.IsNull() && !text.IsEmpty()) {
                    QString s = text.ToString();
                    // Longer texts are kept as nullopt, so their id answers like a NULL text.
                    if (s.size() <= kMaxTextLength)
                        value = std::move(s);
                }
                m_texts.emplace(id, std::move(value)); // the first record of an id wins
            }
            m_bSeek = true;
        }
        m_pRecordset->Close();
    }
    m_strTable = tableName;
    m_bOpen = true;
    return true;
}

QString CLanguage::GetText(int32_t id, QString& text) const {
    text = QStringLiteral(" ");
    if (!m_bOpen)
        return text;
    const auto it = m_texts.find(id);
    if (it == m_texts.end() || !it->second)
        return QString();
    text = *it->second;
    return text;
}

QString TextOrEnglish(const CLanguage* language, int32_t id, const char* english) {
    const QString text = language ? language->GetText(id) : QString();
    // Trimming makes a blank-only text fall back too, including the single blank GetText returns
    // for a table never opened.
    return text.trimmed().isEmpty() ? QString::fromUtf8(english) : text;
}
