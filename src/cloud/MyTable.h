#pragma once

#include "cloud/TableClient.h"
#include "platform/OleDateTime.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <map>

// A table of the cloud account as the program uses it: secure transport with
// TLS 1.2 at least, typed reading of the selected entity's properties by
// name, string properties stored in UTF-8 with "&", "?" and "=" escaped,
// filtered queries within a partition, and the table-listed flag.
class MyTable : public TableClient {
public:
    MyTable();
    MyTable(const QString& account, const QString& key);

    // Number of entities found, or -1 (error text in m_strError). An empty
    // partition key answers -1 at once, with no request and no text.
    int Query(const QString& filter);
    // Selects entity i of the last query or get and rebuilds the property
    // index; 0 on success.
    int SelectEntity(short i);
    bool HasProperty(const QByteArray& name) const;
    // Position of the name; only after HasProperty.
    short GetPropertyIndex(const QByteArray& name) const;

    // Each leaves `out` unchanged when the selected entity lacks the property.
    void GetString(const QByteArray& name, QString& out) const;
    void GetLong(const QByteArray& name, int32_t& out) const;
    void GetShort(const QByteArray& name, int16_t& out) const;
    void GetDouble(const QByteArray& name, double& out) const;
    void GetBool(const QByteArray& name, bool& out) const;
    void GetDate(const QByteArray& name, COleDateTime& out) const;

    // Add a property to the entity to write; 0 or the client's error code
    // (its text then in m_strError). An empty text adds nothing.
    int SetString(const QByteArray& name, const QString& text);
    int SetInt(const QByteArray& name, int32_t value);

    bool m_bListed = false;
    QString m_strError;
    QString m_strPartitionKey;

protected:
    // "REMOTEOFFERCTA" listed sets m_bListed; other names leave it.
    int OnTableListed(const QString& name) override;
    void OnEntitySelected() override;

private:
    bool ValueOf(const QByteArray& name, QByteArray& value) const;

    std::map<QByteArray, int16_t> m_propertyIndex;
};

// The leading decimal integer of a text as C's atol reads it (blanks, sign,
// digits; none gives 0), and the leading decimal number as atof does.
int32_t LeadingInt(const QByteArray& text);
double LeadingDouble(const QByteArray& text);
// A stored date text ("2024-03-05T10:20:30Z") as an OLE date: 0 and invalid
// for a text that is no date, -1 and invalid for one out of range.
COleDateTime ParseCloudDate(const QString& text);
// A time as a stored date text ("2024-03-05T10:20:30Z", whole seconds): its
// date and time of day as the time itself holds them, in whatever zone, for
// the stored form ends in "Z" whichever clock it was read from. The caller
// chooses the clock.
QByteArray CloudDateText(const QDateTime& time);
