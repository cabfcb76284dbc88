/*
 * Fills a flat combo box from a database recordset and reads fields of the record behind the
 * selected item. InitRecordset creates a client-side recordset once, OpenSource opens SQL text or
 * a stored procedure on it, and FillFromRecordset adds one item per record with the key column as
 * item data. GetSelectedValue moves the recordset to the selected key with Locate and reads a
 * column. m_nCachedKey remembers which key the recordset stands on and is reset to -1 whenever the
 * recordset is reopened or refilled.
 */
#include "ui/DAOCombo.h"

#include "fandata/AdoError.h"
#include "fandata/mradors.h"
#include "platform/Format.h"
#include "ui/VariantToText.h"

#include <QEvent>

CDAOCombo::CDAOCombo(QWidget* parent) : CFlatComboBox(parent) {
    ApplyDatabaseColors();
}

CDAOCombo::~CDAOCombo() {
    // An open recordset loses its filter and is closed; one never opened is left alone.
    if (m_pRecordset && m_pRecordset->IsOpen()) {
        m_pRecordset->ClearFilter();
        m_pRecordset->Close();
    }
}

void CDAOCombo::ApplyDatabaseColors() {
    SetFieldRole(QPalette::Light);
    SetFramed(true);
    SetSeparator(true);
}

void CDAOCombo::changeEvent(QEvent* event) {
    // The flat combo reads its colours again (on the light face colour, as
    // set); the separator comes back with them.
    CFlatComboBox::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        SetSeparator(true);
}

void CDAOCombo::InitRecordset(CAdoConnection* connection, int keyColumn, int displayColumn) {
    // Later calls are ignored, so the first connection and columns stay.
    if (m_bRecordsetCreated)
        return;
    m_pConnection = connection;
    m_nKeyColumn = keyColumn;
    m_nDisplayColumn = displayColumn;
    m_pRecordset = std::make_unique<CAdoRecordset>(connection);
    m_pRecordset->SetCursorLocation(adUseClient);
    m_bRecordsetCreated = true;
}

bool CDAOCombo::OpenSource(const QString& source, int kind, int parameter) {
    if (!m_pRecordset)
        return false;
    // Reopening closes the previous source first, dropping any filter set on it.
    if (m_pRecordset->IsOpen()) {
        m_pRecordset->ClearFilter();
        m_pRecordset->Close();
    }
    bool opened = false;
    try {
        switch (kind) {
        case kSqlText:
            opened = m_pRecordset->Open(adOpenKeyset, source, adLockOptimistic, adCmdText);
            break;
        case kStored:
            opened = m_pRecordset->OpenWithParameters(source);
            break;
        case kStoredOneInt:
            opened = m_pRecordset->OpenWithParameters(source, {Variant(int32_t(parameter))});
            break;
        case kStoredTwoInts:
            opened =
                m_pRecordset->OpenWithParameters(source, {Variant(int32_t(parameter)), Variant(int32_t(-1))});
            break;
        default:
            break;
        }
    } catch (const CAdoComError&) {
        // A refused call keeps m_strSource at the previous source.
        m_nCachedKey = -1;
        return false;
    }
    m_nCachedKey = -1;
    m_strSource = source;
    // A source the database refused leaves the recordset closed: report it,
    // so that the caller does not fill from nothing.
    return opened;
}

QString CDAOCombo::ItemTextFromColumns(int count, const std::vector<int>& columns,
                                       const QStringList& decorations, int fieldCount) {
    QString text;
    // At most count columns, fewer when the column list is shorter; columns outside the record's
    // fields and values reading NULL are skipped.
    for (int i = 0; i < count && i < static_cast<int>(columns.size()); ++i) {
        const int column = columns[static_cast<size_t>(i)];
        if (column < 0 || column >= fieldCount)
            continue;
        const QString value = VariantToText(m_pRecordset->GetFieldValue(column));
        if (value == QLatin1String("NULL"))
            continue;
        const QString decoration = i < decorations.size() ? decorations[i] : QString();
        const int semicolon = decoration.indexOf(QLatin1Char(';'));
        // A decoration without ';' adds nothing.
        if (semicolon > 0)
            text += decoration.left(semicolon) + QLatin1Char(' ');
        text += value + QLatin1Char(' ');
        if (semicolon >= 0)
            text += decoration.mid(semicolon + 1) + QLatin1Char(' ');
    }
    return text;
}

void CDAOCombo::FillFromRecordset(int count, const std::vector<int>& columns,
                                  const QStringList& decorations) {
    if (!m_pRecordset || !m_pRecordset->IsOpen())
        return;
    m_nCachedKey = -1;
    // An empty result returns before clear(), so the previous items stay.
    if (m_pRecordset->IsEOF())
        return;
    try {
        const int fieldCount = m_pRecordset->FieldCount();
        int keyCopy = m_nKeyColumn;
        // Hook run before the list is cleared; the base version does nothing.
        OnBeforeFill(m_nKeyColumn, keyCopy, m_pRecordset.get());
        clear();
        if (!m_pRecordset->IsBOF())
            m_pRecordset->MoveFirst();
        while (!m_pRecordset->IsEOF()) {
            const int key = m_pRecordset->GetFieldValue(m_nKeyColumn).ToInt32();
            // A count of 0 takes the text from FormatItemText, here the display column; otherwise
            // from the listed columns.
            const QString text = count == 0 ? VariantToText(FormatItemText())
                                            : ItemTextFromColumns(count, columns, decorations, fieldCount);
            addItem(text, key);
            m_pRecordset->MoveNext();
        }
    } catch (const CAdoComError& error) {
        // Items added before the error stay in the list.
        ShowComErrorBox(m_pConnection ? m_pConnection->Sink() : nullptr, error);
    }
    if (this->count() > 0)
        setCurrentIndex(0);
    // Leaves the recordset on its first record and reads the key field's name, which LocateKey
    // needs.
    if (!m_pRecordset->IsBOF())
        m_pRecordset->MoveFirst();
    m_pRecordset->GetFieldName(m_nKeyColumn, m_strKeyField);
    m_nCachedKey = -1;
}

Variant CDAOCombo::FormatItemText() {
    return m_pRecordset->GetFieldValue(m_nDisplayColumn);
}

void CDAOCombo::OnBeforeFill(int, int&, CAdoRecordset*) {}

int CDAOCombo::ItemKey(int index) const {
    if (index < 0 || index >= count())
        return -1;
    return itemData(index).toInt();
}

Variant CDAOCombo::GetSelectedValue(int column) {
    const int index = currentIndex();
    if (index < 0 || !m_pRecordset)
        return Variant();
    const int key = ItemKey(index);
    if (key == -1)
        return Variant();
    // The recordset moves only when the selected key differs from the one it stands on, so
    // repeated reads of the same item need no Locate.
    if (key != m_nCachedKey && m_pRecordset->IsOpen()) {
        if (LocateKey(key)) {
            m_nCachedKey = key;
        } else {
            // A key that is no record (the "all" item) reads the record the
            // recordset was on, not the end of the records: go back there.
            if (m_nCachedKey == -1 || !LocateKey(m_nCachedKey))
                m_pRecordset->MoveFirst();
        }
    }
    return m_pRecordset->GetFieldValue(column);
}

void CDAOCombo::SelectByItemData(int id) {
    // An id no item carries gives -1, which clears the selection.
    setCurrentIndex(findData(id));
}

bool CDAOCombo::LocateKey(int key) {
    // The key is a number, the field name one the database gave.
    return m_pRecordset->Locate(QFormat("%s=%d", m_strKeyField.toUtf8().constData(), key));
}
