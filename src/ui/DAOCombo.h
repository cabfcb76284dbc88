#pragma once

#include "platform/Variant.h"
#include "ui/FlatComboBox.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class CAdoConnection;
class CAdoRecordset;

// A combo box filled from the records of a database query: each item shows
// one column of its record and carries the record's key as item data, and
// any column of the selected item's record can be read back by positioning
// the recordset on that key.
//
// Owners call InitRecordset, OpenSource, FillFromRecordset, then
// SelectByItemData (or SelectByText); GetSelectedValue at any time later.
class CDAOCombo : public CFlatComboBox {
    Q_OBJECT
public:
    // Kinds of source for OpenSource.
    enum SourceKind { kSqlText = 1, kStored = 2, kStoredOneInt = 3, kStoredTwoInts = 4 };

    explicit CDAOCombo(QWidget* parent = nullptr);
    ~CDAOCombo() override;

    // Only the first call does anything: it keeps the connection and the
    // two column indexes and creates the recordset. Later calls leave the
    // first columns in force.
    void InitRecordset(CAdoConnection* connection, int keyColumn, int displayColumn);

    // (Re)opens the recordset on SQL text (kind 1) or a stored query without
    // parameters (2), with the integer parameter (3) or with the parameter
    // and -1 (4). False when the database refused the source.
    bool OpenSource(const QString& source, int kind = kSqlText, int parameter = 0);

    // Rebuilds the list from the open recordset. count 0: each item's text is
    // FormatItemText; count > 0: the texts of the listed columns, each with
    // its "prefix;suffix" decoration. A recordset without records leaves the
    // list as it was.
    void FillFromRecordset(int count = 0, const std::vector<int>& columns = {},
                           const QStringList& decorations = {});

    // The value of column in the selected item's record; empty when nothing
    // is selected or the item's data is -1. An item whose key is not in the
    // recordset reads the record the recordset is on.
    Variant GetSelectedValue(int column);

    // Selects the first item carrying id; none clears the selection.
    void SelectByItemData(int id);

    // The item data of an item (the record key), -1 for an index outside the list.
    int ItemKey(int index) const;

    const QString& Source() const { return m_strSource; }
    const QString& KeyFieldName() const { return m_strKeyField; }
    int KeyColumn() const { return m_nKeyColumn; }
    int DisplayColumn() const { return m_nDisplayColumn; }
    int CachedKey() const { return m_nCachedKey; }
    CAdoRecordset* Recordset() const { return m_pRecordset.get(); }

protected:
    // The value that becomes the current record's item text: the display column.
    virtual Variant FormatItemText();
    // Called just before the list is emptied for a fill.
    virtual void OnBeforeFill(int keyColumn, int& keyColumnCopy, CAdoRecordset* recordset);

    void changeEvent(QEvent* event) override;

private:
    // Database combos draw on the light button colour with the window text,
    // framed and with the separator line.
    void ApplyDatabaseColors();
    bool LocateKey(int key);
    QString ItemTextFromColumns(int count, const std::vector<int>& columns, const QStringList& decorations,
                                int fieldCount);

    QString m_strSource;
    bool m_bRecordsetCreated = false;
    int m_nKeyColumn = 0;
    int m_nDisplayColumn = 0;
    std::unique_ptr<CAdoRecordset> m_pRecordset;
    CAdoConnection* m_pConnection = nullptr;
    int m_nCachedKey = -99;
    QString m_strKeyField;
};
