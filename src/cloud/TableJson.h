#pragma once

#include "cloud/TableEntity.h"

#include <QByteArray>
#include <QString>
#include <vector>

// The JSON forms of the Table service (minimal metadata) that the table
// client reads and writes. Readers take outside bytes: anything malformed
// gives false and no entity, never a crash.
namespace TableJson {

// A Query Entities or Query Tables reply: the members of its "value" array.
bool ParseEntityList(const QByteArray& json, std::vector<TableEntity>& out);
// A Get Entity reply: one entity object.
bool ParseEntity(const QByteArray& json, TableEntity& out);
// Table names of a Query Tables reply.
bool ParseTableNames(const QByteArray& json, std::vector<QString>& out);

// The body of an insert or update: keys plus typed properties.
QByteArray WriteEntity(const TableEntity& entity);

// Whether `value` is a valid text of `type`; known types only.
bool IsValidValue(const QString& type, const QByteArray& value);

} // namespace TableJson
