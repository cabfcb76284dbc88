/*
 * Talks to the table service over signed HTTP and keeps the state its calls leave behind. Every
 * request goes through Send, which signs the path with the shared key and turns a failed reply
 * into an error code. ReadPages repeats GETs while replies carry continuation headers. Query and
 * get calls replace the entity list and clear the selection. SelectEntity copies the chosen entity
 * into m_write, and AddProperty and the update and insert calls then work on m_write, writing the
 * new ETag back into the list when the written entity is still the selected one.
 */
#include "cloud/TableClient.h"

#include "cloud/SharedKey.h"
#include "cloud/TableJson.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUrl>

namespace {

// A page of a query at most; a service that keeps sending continuations is
// not followed forever.
constexpr int kMaxPages = 10000;

// Matches 3 to 63 ASCII letters and digits beginning with a letter: "abc" passes, "ab" and "1abc"
// fail. A name that passes holds no quote, slash or other character that would need escaping when
// spliced into a path or a JSON body.
bool ValidTableName(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9]{2,62}$"));
    return re.match(name).hasMatch();
}

// A key inside "(PartitionKey='...',RowKey='...')": quotes doubled, then
// percent-encoded as a path segment.
QByteArray KeyLiteral(const QString& key) {
    QString doubled = key;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    // The quote is the only character excluded from encoding, so "O'Brien" becomes O''Brien with
    // both quotes literal, while blanks and slashes are percent-encoded.
    return QUrl::toPercentEncoding(doubled, "'");
}

} // namespace

TableClient::TableClient() : StorageClientBase("table") {}

// A rejected name leaves the current table unchanged.
int TableClient::SetTableName(const QString& name) {
    if (!ValidTableName(name))
        return Fail(kErrInvalidName, QStringLiteral("Invalid table name: %1").arg(name));
    m_strTable = name;
    return Succeed();
}

int TableClient::Config(const QString& setting) {
    static const QLatin1String prefix("QueryString=");
    // The prefix matches in any case, but the text after it is stored as given; any other setting
    // goes on to the base class.
    if (setting.startsWith(prefix, Qt::CaseInsensitive)) {
        m_strQuery = setting.mid(prefix.size());
        return Succeed();
    }
    return StorageClientBase::Config(setting);
}

int TableClient::Send(const QByteArray& method, const QByteArray& pathAndQuery, const QByteArray& body,
                      HttpTransport::Response& reply, const QByteArray& ifMatch) {
    QByteArray base;
    // A nonzero code from ServiceBase stops the call before any request is made.
    if (const int err = ServiceBase(base))
        return err;
    const QByteArray url = base + pathAndQuery;
    // The signed resource is the URL path without its query, so "/t()?$filter=..." signs as
    // "/t()", prefixed below with "/" and the account name.
    QByteArray path = PathOf(url);
    if (const qsizetype q = path.indexOf('?'); q >= 0)
        path.truncate(q);
    // The same date value goes into the x-ms-date header and into the string to sign.
    const QByteArray date = SharedKey::HttpDate(QDateTime::currentDateTimeUtc());
    // A content type is sent and signed for POST, for PUT and for any request with a body; a
    // body-less GET or DELETE signs an empty one. The header and the string to sign must agree, so
    // both use this one value.
    const QByteArray contentType =
        body.isEmpty() && method != "POST" && method != "PUT" ? QByteArray() : "application/json";
    const QByteArray resource = "/" + Account().toUtf8() + path;
    const QByteArray signature =
        SharedKey::Signature(Key(), SharedKey::TableStringToSign(method, contentType, date, resource));

    HttpTransport::Request request;
    request.method = method;
    request.url = url;
    request.body = body;
    request.headers = {
        {"x-ms-date", date},
        {"x-ms-version", kApiVersion},
        {"Accept", "application/json;odata=minimalmetadata"},
        {"DataServiceVersion", "3.0;NetFx"},
        {"MaxDataServiceVersion", "3.0;NetFx"},
        {"Authorization", "SharedKey " + Account().toUtf8() + ":" + signature},
    };
    if (!contentType.isEmpty())
        request.headers.push_back({"Content-Type", contentType});
    if (!ifMatch.isEmpty())
        request.headers.push_back({"If-Match", ifMatch});
    // POST asks the service not to send the created entity back in the reply.
    if (method == "POST")
        request.headers.push_back({"Prefer", "return-no-content"});
    reply = m_http.Perform(request);
    // A reply that is not Ok becomes an error code through FailFrom; on success, reply keeps the
    // body and headers for the caller.
    if (!reply.Ok())
        return FailFrom(reply);
    return 0;
}

int TableClient::ReadPages(const QByteArray& path, const QByteArray& query,
                           const std::vector<Continuation>& marks,
                           const std::function<bool(const QByteArray& body)>& readPage,
                           const QString& unreadable) {
    // next[i] holds the value of marks[i]'s header from the last reply; more starts false, so the
    // first GET carries only query.
    std::vector<QByteArray> next(marks.size());
    bool more = false;
    for (int page = 0; page < kMaxPages; ++page) {
        QByteArray params = query;
        for (size_t i = 0; more && i < marks.size(); ++i) {
            if (!params.isEmpty())
                params += '&';
            // Each mark goes back as its parameter after the query, percent-encoded, e.g.
            // NextPartitionKey=p1&NextRowKey=r9.
            params +=
                QByteArray(marks[i].parameter) + '=' + QUrl::toPercentEncoding(QString::fromUtf8(next[i]));
        }
        HttpTransport::Response reply;
        if (const int err = Send("GET", params.isEmpty() ? path : path + '?' + params, {}, reply))
            return err;
        // readPage sees each page before the next one is fetched; a false return ends the listing
        // at once with kErrBadReply.
        if (!readPage(reply.body))
            return Fail(kErrBadReply, unreadable);
        more = false;
        // The listing goes on while any mark header is non-empty; a reply without any of them ends
        // it with success.
        for (size_t i = 0; i < marks.size(); ++i) {
            next[i] = reply.Header(marks[i].header);
            more = more || !next[i].isEmpty();
        }
        if (!more)
            return Succeed();
    }
    // Reaching kMaxPages fails the listing even though every page read so far has already been
    // handed to readPage.
    return Fail(kErrBadReply, QStringLiteral("Too many pages"));
}

int TableClient::ListTables() {
    // m_tables is cleared first, so a failed listing leaves the names of the pages read before the
    // failure, each already passed to OnTableListed.
    m_tables.clear();
    // The names of every page are listed as the page comes.
    return ReadPages(
        "/Tables", {}, {{"x-ms-continuation-nexttablename", "NextTableName"}},
        [this](const QByteArray& body) {
            std::vector<QString> names;
            if (!TableJson::ParseTableNames(body, names))
                return false;
            for (const QString& name : names) {
                m_tables.push_back(name);
                OnTableListed(name);
            }
            return true;
        },
        QStringLiteral("Unreadable table list"));
}

int TableClient::CreateTable(const QString& name) {
    if (!ValidTableName(name))
        return Fail(kErrInvalidName, QStringLiteral("Invalid table name: %1").arg(name));
    HttpTransport::Response reply;
    // The name has passed ValidTableName, so it goes into the JSON text without escaping.
    const QByteArray body = "{\"TableName\":\"" + name.toUtf8() + "\"}";
    if (const int err = Send("POST", "/Tables", body, reply))
        return err;
    return Succeed();
}

int TableClient::DeleteTable(const QString& name) {
    if (!ValidTableName(name))
        return Fail(kErrInvalidName, QStringLiteral("Invalid table name: %1").arg(name));
    HttpTransport::Response reply;
    // The table is addressed as /Tables('name').
    if (const int err = Send("DELETE", "/Tables('" + name.toUtf8() + "')", {}, reply))
        return err;
    return Succeed();
}

void TableClient::SetEntities(std::vector<TableEntity> entities) {
    m_entities = std::move(entities);
    // With no selection and m_bHasWrite false, an update refuses until an entity is selected,
    // inserted or started with NewEntity.
    m_nSelected = -1;
    m_bHasWrite = false;
    OnEntitySelected();
}

int TableClient::QueryEntities() {
    // The old list is dropped and OnEntitySelected runs before any check, so a failed query leaves
    // an empty list.
    SetEntities({});
    if (m_strTable.isEmpty())
        return Fail(kErrInvalidName, QStringLiteral("No table name is set"));

    // The query: "$filter=<expression>" percent-encoded (blanks as "%20"),
    // encoded here as one query parameter so quotes, ampersands and
    // non-ASCII text inside literals reach the service as they were.
    QByteArray query;
    static const QLatin1String filterPrefix("$filter=");
    if (!m_strQuery.isEmpty()) {
        // Only a query that begins with "$filter=", in that case, is accepted.
        if (!m_strQuery.startsWith(filterPrefix))
            return Fail(kErrBadValue, QStringLiteral("Unsupported query: only $filter is understood"));
        QString expression = m_strQuery.mid(filterPrefix.size());
        // Decoding and then re-encoding normalizes the expression: "Age%20gt%2030" and "Age gt 30"
        // both send $filter=Age%20gt%2030.
        expression = QUrl::fromPercentEncoding(expression.toUtf8());
        query = "$filter=" + QUrl::toPercentEncoding(expression);
    }

    // The entities become the list only once every page has come.
    std::vector<TableEntity> all;
    // Entities are read from "/<table>()"; the two continuation headers go back as
    // NextPartitionKey and NextRowKey.
    const int err = ReadPages(
        "/" + m_strTable.toUtf8() + "()", query,
        {{"x-ms-continuation-nextpartitionkey", "NextPartitionKey"},
         {"x-ms-continuation-nextrowkey", "NextRowKey"}},
        [&all](const QByteArray& body) {
            std::vector<TableEntity> entities;
            if (!TableJson::ParseEntityList(body, entities))
                return false;
            for (auto& e : entities)
                all.push_back(std::move(e));
            return true;
        },
        QStringLiteral("Unreadable entity list"));
    // On failure the list stays empty, and the pages gathered into all are dropped.
    if (err == 0)
        SetEntities(std::move(all));
    return err;
}

QByteArray TableClient::EntityPath(const QString& partitionKey, const QString& rowKey) const {
    // For table t and keys a'b and 1, this gives /t(PartitionKey='a''b',RowKey='1').
    return "/" + m_strTable.toUtf8() + "(PartitionKey='" + KeyLiteral(partitionKey) + "',RowKey='" +
           KeyLiteral(rowKey) + "')";
}

int TableClient::GetEntity(const QString& partitionKey, const QString& rowKey) {
    // The list is emptied and the selection cleared before the table check, as QueryEntities does.
    m_entities.clear();
    m_nSelected = -1;
    m_bHasWrite = false;
    OnEntitySelected();
    if (m_strTable.isEmpty())
        return Fail(kErrInvalidName, QStringLiteral("No table name is set"));
    HttpTransport::Response reply;
    if (const int err = Send("GET", EntityPath(partitionKey, rowKey), {}, reply))
        return err;
    TableEntity e;
    if (!TableJson::ParseEntity(reply.body, e))
        return Fail(kErrBadReply, QStringLiteral("Unreadable entity"));
    // When the reply carries neither key, the requested keys are kept so the entity can still be
    // addressed by later writes.
    if (e.partitionKey.isEmpty() && e.rowKey.isEmpty()) {
        e.partitionKey = partitionKey;
        e.rowKey = rowKey;
    }
    // The body's odata.etag wins, and the etag header is used only when that is missing.
    if (e.etag.isEmpty())
        e.etag = reply.Header("etag");
    m_entities.push_back(e);
    // Selecting index 0 copies the entity into m_write and runs OnEntitySelected.
    return SelectEntity(0);
}

int TableClient::InsertEntity(const QString& partitionKey, const QString& rowKey) {
    if (m_strTable.isEmpty())
        return Fail(kErrInvalidName, QStringLiteral("No table name is set"));
    TableEntity e;
    e.partitionKey = partitionKey;
    e.rowKey = rowKey;
    HttpTransport::Response reply;
    // Only the two keys are sent; the entity list and the selection are left untouched.
    if (const int err = Send("POST", "/" + m_strTable.toUtf8(), TableJson::WriteEntity(e), reply))
        return err;
    // m_write becomes the inserted entity with the service's ETag, so later AddProperty and
    // UpdateEntity calls apply to it.
    e.etag = reply.Header("etag");
    m_write = e;
    m_bHasWrite = true;
    return Succeed();
}

int TableClient::AddProperty(const QString& name, const QString& type, const QByteArray& value) {
    if (name.isEmpty() || name == QLatin1String("PartitionKey") || name == QLatin1String("RowKey") ||
        name == QLatin1String("Timestamp") || name.contains(QLatin1Char('@')))
        return Fail(kErrInvalidName, QStringLiteral("Invalid property name: %1").arg(name));
    if (!TableJson::IsValidValue(type, value))
        return Fail(kErrBadValue, QStringLiteral("Invalid %1 value for %2").arg(type, name));
    if (!m_bHasWrite) {
        // No entity selected: the properties wait for keys that never come;
        // UpdateEntity refuses.
        m_write = TableEntity();
        m_bHasWrite = true;
    }
    // Set replaces a property of the same name in place, type included, so adding "Age" twice
    // keeps one entry.
    m_write.Set({name, type, value});
    return Succeed();
}

int TableClient::UpdateEntity() {
    // An entity with both keys empty counts as none; one empty key alone is still sent.
    if (!m_bHasWrite || (m_write.partitionKey.isEmpty() && m_write.rowKey.isEmpty()))
        return Fail(kErrIndex, QStringLiteral("No entity to update"));
    HttpTransport::Response reply;
    // If-Match "*" makes the PUT unconditional, replacing the whole entity whatever its current
    // ETag.
    if (const int err = Send("PUT", EntityPath(m_write.partitionKey, m_write.rowKey),
                             TableJson::WriteEntity(m_write), reply, "*"))
        return err;
    m_write.etag = reply.Header("etag");
    // The list entry is replaced only when the selected entity has the same keys, so after
    // inserting or starting another entity the list stays as read.
    if (const auto* s = Selected();
        s && s->partitionKey == m_write.partitionKey && s->rowKey == m_write.rowKey)
        m_entities[static_cast<size_t>(m_nSelected)] = m_write;
    return Succeed();
}

void TableClient::NewEntity(const QString& partitionKey, const QString& rowKey) {
    // Replaces whatever m_write held, including properties added to a selected entity; the list
    // and the selection stay.
    m_write = TableEntity();
    m_write.partitionKey = partitionKey;
    m_write.rowKey = rowKey;
    m_bHasWrite = true;
}

int TableClient::InsertWrittenEntity() {
    if (m_strTable.isEmpty())
        return Fail(kErrInvalidName, QStringLiteral("No table name is set"));
    if (!m_bHasWrite || (m_write.partitionKey.isEmpty() && m_write.rowKey.isEmpty()))
        return Fail(kErrIndex, QStringLiteral("No entity to insert"));
    HttpTransport::Response reply;
    if (const int err = Send("POST", "/" + m_strTable.toUtf8(), TableJson::WriteEntity(m_write), reply))
        return err;
    // The list is not touched; the new ETag can be read through WrittenETag.
    m_write.etag = reply.Header("etag");
    return Succeed();
}

int TableClient::WriteIfUnchanged(const QByteArray& method) {
    if (!m_bHasWrite || (m_write.partitionKey.isEmpty() && m_write.rowKey.isEmpty()))
        return Fail(kErrIndex, QStringLiteral("No entity to update"));
    // Without an ETag the condition cannot be stated: refuse rather than
    // write unconditionally.
    if (m_write.etag.isEmpty())
        return Fail(kErrBadValue, QStringLiteral("The entity carries no ETag"));
    HttpTransport::Response reply;
    // If-Match carries the ETag m_write was read or last written with, so an entity changed on the
    // service in between makes the request fail.
    if (const int err = Send(method, EntityPath(m_write.partitionKey, m_write.rowKey),
                             TableJson::WriteEntity(m_write), reply, m_write.etag))
        return err;
    // Keeping the new ETag lets another conditional write follow this one.
    m_write.etag = reply.Header("etag");
    if (const auto* s = Selected();
        s && s->partitionKey == m_write.partitionKey && s->rowKey == m_write.rowKey)
        m_entities[static_cast<size_t>(m_nSelected)] = m_write;
    return Succeed();
}

int TableClient::MergeEntityIfUnchanged() {
    return WriteIfUnchanged("MERGE");
}

int TableClient::UpdateEntityIfUnchanged() {
    return WriteIfUnchanged("PUT");
}

QByteArray TableClient::ETag() const {
    // This reads the selected list entry, which can differ from WrittenETag after a write to
    // another entity.
    const auto* e = Selected();
    return e ? e->etag : QByteArray();
}

int TableClient::DeleteEntity(const QString& partitionKey, const QString& rowKey) {
    if (m_strTable.isEmpty())
        return Fail(kErrInvalidName, QStringLiteral("No table name is set"));
    HttpTransport::Response reply;
    // The delete is unconditional and leaves the list and selection as they were, even when the
    // deleted entity is in the list.
    if (const int err = Send("DELETE", EntityPath(partitionKey, rowKey), {}, reply, "*"))
        return err;
    return Succeed();
}

int TableClient::SelectEntity(int index) {
    if (index < 0 || index >= EntityCount()) {
        const int err = Fail(kErrIndex, QStringLiteral("Entity index %1 out of range").arg(index));
        // OnEntitySelected runs even for a bad index, while the previous selection stays.
        OnEntitySelected();
        return err;
    }
    m_nSelected = index;
    // m_write is a copy: properties added later change it, not the list entry, until an update
    // writes it back.
    m_write = m_entities[static_cast<size_t>(index)];
    m_bHasWrite = true;
    OnEntitySelected();
    return Succeed();
}

const TableEntity* TableClient::Selected() const {
    // Yields null whenever no entity is selected, which each accessor below turns into an empty
    // value.
    if (m_nSelected < 0 || m_nSelected >= EntityCount())
        return nullptr;
    return &m_entities[static_cast<size_t>(m_nSelected)];
}

QString TableClient::PartitionKey() const {
    const auto* e = Selected();
    return e ? e->partitionKey : QString();
}

QString TableClient::RowKey() const {
    const auto* e = Selected();
    return e ? e->rowKey : QString();
}

int TableClient::PropertyCount() const {
    const auto* e = Selected();
    return e ? static_cast<int>(e->properties.size()) : 0;
}

QString TableClient::PropertyName(int position) const {
    const auto* e = Selected();
    // Positions follow the order of the properties as parsed or added; an out-of-range position
    // gives an empty value.
    if (!e || position < 0 || position >= static_cast<int>(e->properties.size()))
        return {};
    return e->properties[static_cast<size_t>(position)].name;
}

QString TableClient::PropertyType(int position) const {
    const auto* e = Selected();
    if (!e || position < 0 || position >= static_cast<int>(e->properties.size()))
        return {};
    return e->properties[static_cast<size_t>(position)].type;
}

QByteArray TableClient::PropertyValue(int position) const {
    const auto* e = Selected();
    if (!e || position < 0 || position >= static_cast<int>(e->properties.size()))
        return {};
    return e->properties[static_cast<size_t>(position)].value;
}
