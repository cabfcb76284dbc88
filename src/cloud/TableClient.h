#pragma once

#include "cloud/StorageClientBase.h"
#include "cloud/TableEntity.h"

#include <QString>
#include <functional>
#include <vector>

// A client of the Azure Table service REST interface (JSON, Shared Key):
// Query Tables, Create/Delete Table, Query Entities with an OData $filter,
// Get, Insert, Update and Delete Entity. It keeps the entities of the last
// query or get, a selected entity, and the entity that an update writes back
// (the selected one, with the properties added since it was selected).
class TableClient : public StorageClientBase {
public:
    TableClient();

    // Table names: letters and digits, 3 to 63, beginning with a letter.
    int SetTableName(const QString& name);
    const QString& TableName() const { return m_strTable; }

    // Adds "QueryString=<query>": the query of the next QueryEntities, as
    // "$filter=<expression>" in which "%20" may stand for a blank.
    int Config(const QString& setting) override;

    // Query Tables; OnTableListed runs once for every table.
    int ListTables();
    const std::vector<QString>& ListedTables() const { return m_tables; }
    int CreateTable(const QString& name);
    int DeleteTable(const QString& name);

    // Query Entities on the current table with the last QueryString; every
    // page of the answer is read. The entities found form the entity list,
    // none selected.
    int QueryEntities();
    // Get Entity: the one entity becomes the list, selected.
    int GetEntity(const QString& partitionKey, const QString& rowKey);
    // Insert Entity with the two keys only; it becomes the entity to write.
    int InsertEntity(const QString& partitionKey, const QString& rowKey);
    // Adds (or replaces) a property of the entity to write.
    int AddProperty(const QString& name, const QString& type, const QByteArray& value);
    // Update Entity: writes the entity with its properties and the added ones.
    int UpdateEntity();
    // Starts a new entity to write with the two keys and no properties; no
    // request is made until InsertWrittenEntity.
    void NewEntity(const QString& partitionKey, const QString& rowKey);
    // Insert Entity with the keys and every property added since NewEntity;
    // 409 when an entity of those keys exists.
    int InsertWrittenEntity();
    // Writes the entity only when it still carries the ETag it was read with
    // (412 when someone wrote it in between): Merge Entity keeps properties
    // that are not written, Update Entity replaces them all.
    int MergeEntityIfUnchanged();
    int UpdateEntityIfUnchanged();
    // The ETag of the selected entity as read.
    QByteArray ETag() const;
    // The ETag the service gave the entity last written.
    const QByteArray& WrittenETag() const { return m_write.etag; }
    int DeleteEntity(const QString& partitionKey, const QString& rowKey);

    int EntityCount() const { return static_cast<int>(m_entities.size()); }
    int SelectEntity(int index);
    int EntityIndex() const { return m_nSelected; }
    // Of the selected entity; empty (or 0) when none is selected.
    QString PartitionKey() const;
    QString RowKey() const;
    int PropertyCount() const;
    QString PropertyName(int position) const;
    QString PropertyType(int position) const;
    QByteArray PropertyValue(int position) const;

protected:
    // The table-listed event.
    virtual int OnTableListed(const QString& /*name*/) { return 0; }
    // Runs whenever the selected entity changes (select, get, query).
    virtual void OnEntitySelected() {}
    // Makes `entities` the entity list, none selected and nothing to write,
    // as a query that answered with them leaves it.
    void SetEntities(std::vector<TableEntity> entities);

private:
    struct Exchange;
    // One continuation mark of a paged listing: the reply header that
    // carries it and the query parameter that sends it back.
    struct Continuation {
        const char* header;
        const char* parameter;
    };
    // Reads a paged listing: GET `path` with `query`, then again with the
    // marks each reply carries, until a reply carries none. `readPage` takes
    // every page's body; false fails the listing with `unreadable`.
    int ReadPages(const QByteArray& path, const QByteArray& query, const std::vector<Continuation>& marks,
                  const std::function<bool(const QByteArray& body)>& readPage, const QString& unreadable);
    int Send(const QByteArray& method, const QByteArray& pathAndQuery, const QByteArray& body,
             HttpTransport::Response& reply, const QByteArray& ifMatch = {});
    int WriteIfUnchanged(const QByteArray& method);
    QByteArray EntityPath(const QString& partitionKey, const QString& rowKey) const;
    const TableEntity* Selected() const;

    QString m_strTable;
    QString m_strQuery;
    std::vector<QString> m_tables;
    std::vector<TableEntity> m_entities;
    int m_nSelected = -1;
    TableEntity m_write; // the entity that UpdateEntity writes
    bool m_bHasWrite = false;
};
