#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// One typed property as the table client exchanges it: its name, its Edm
// type ("Edm.String", "Edm.Int32", "Edm.Double", "Edm.DateTime", ...) and its
// value as text (strings in UTF-8, numbers in decimal with a point, dates as
// "yyyy-MM-ddThh:mm:ssZ", booleans "true"/"false").
struct TableProperty {
    QString name;
    QString type;
    QByteArray value;
};

// One entity: its two keys, its ETag and its properties (without the keys
// and the service's Timestamp).
struct TableEntity {
    QString partitionKey;
    QString rowKey;
    QByteArray etag;
    std::vector<TableProperty> properties;

    const TableProperty* Find(const QString& name) const;
    // Adds the property or replaces the value and type of one of that name.
    void Set(const TableProperty& property);
};
