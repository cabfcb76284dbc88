/*
 * Tests how TableClient reads a listing that the table service splits into pages, against a
 * ScriptedHttpServer that answers each request with the next scripted reply and records the
 * request line. Tables and Row build one-item pages, and NextTable and NextRow add continuation
 * headers to them. A Listing runs either a table listing or a query on REMOTEOFFERCTA and collects
 * the names or row keys found. Each case compares the exact request lines, the values collected
 * and the error result.
 */
#include "ScriptedHttpServer.h"

#include "cloud/TableClient.h"

#include <functional>
#include <gtest/gtest.h>

// The table service answers a long listing a page at a time and names the
// next page in reply headers; the client asks for every page with the marks
// of the one before, percent-encoded, after the listing's own filter.
namespace {

using Server = ScriptedHttpServer;
using Reply = ScriptedHttpServer::Reply;

// Points the client at the scripted server on this machine. Secure transport is turned off because
// that server speaks plain http.
void Attach(TableClient& t, const Server& server) {
    t.SetAccount(QStringLiteral("devstoreaccount1"));
    t.SetAccessKey(QStringLiteral("a2D2OV7fXTEdAPIvQOavrdqpqZDqnH=="));
    t.SetEndpoint(QStringLiteral("http://127.0.0.1:%1/devstoreaccount1").arg(server.Port()));
    t.SetSecureTransport(false);
}

Reply Tables(const std::string& name) {
    return Server::Json(R"({"value":[{"TableName":")" + name + R"("}]})");
}

Reply Row(const std::string& rowKey) {
    return Server::Json(R"({"value":[{"PartitionKey":"00012","RowKey":")" + rowKey + R"("}]})");
}

Reply NextTable(Reply r, const std::string& name) {
    return Server::WithHeader(std::move(r), "x-ms-continuation-NextTableName", name);
}

// The row mark is added only when the row is non-empty, so a reply can name the partition alone.
Reply NextRow(Reply r, const std::string& partition, const std::string& row) {
    r = Server::WithHeader(std::move(r), "x-ms-continuation-NextPartitionKey", partition);
    return row.empty() ? r : Server::WithHeader(std::move(r), "x-ms-continuation-NextRowKey", row);
}

// Lists through the client and answers what the listing found.
using Listing = std::function<int(TableClient&, std::vector<QString>& found)>;

// The listed tables are copied even when the listing fails, so a test can see what the pages
// before the failure left.
int ListTables(TableClient& t, std::vector<QString>& found) {
    const int err = t.ListTables();
    found = t.ListedTables();
    return err;
}

Listing QueryRows(const QString& querySetting) {
    // The setting is captured by value because the Listing outlives this call. Row keys are read
    // by selecting each entity in turn.
    return [querySetting](TableClient& t, std::vector<QString>& found) {
        EXPECT_EQ(t.SetTableName(QStringLiteral("REMOTEOFFERCTA")), 0);
        if (!querySetting.isEmpty()) {
            EXPECT_EQ(t.Config(querySetting), 0);
        }
        const int err = t.QueryEntities();
        for (int i = 0; i < t.EntityCount(); ++i) {
            t.SelectEntity(i);
            found.push_back(t.RowKey());
        }
        return err;
    };
}

const std::string kTables = "GET /devstoreaccount1/Tables";
// The query path has "()" right after the table name.
const std::string kRows = "GET /devstoreaccount1/REMOTEOFFERCTA()";
const std::string kHttp = " HTTP/1.1";
// This is the query setting "$filter=PartitionKey eq '00012'" with its spaces sent as %20 and its
// quotes as %27.
const std::string kFilter = "$filter=PartitionKey%20eq%20%2700012%27";

TEST(TablePaging, EveryPageIsAskedForWithTheMarksOfTheOneBefore) {
    struct Case {
        const char* what;
        std::vector<Reply> pages;
        Listing list;
        std::vector<std::string> requests;
        std::vector<QString> found;
    };
    // Marks are percent-encoded: "REMOTE OFFER&1" is sent as "REMOTE%20OFFER%261" and "1!8!UjI-"
    // as "1%218%21UjI-", while "~" and "-" pass unchanged. Marks come after the filter, joined
    // with "&".
    const Case cases[] = {
        {"tables over three pages",
         {NextTable(Tables("USERS"), "REMOTE OFFER&1"), NextTable(Tables("BRANCHES"), "Z~9"),
          Tables("LOGIN")},
         ListTables,
         {kTables + kHttp, kTables + "?NextTableName=REMOTE%20OFFER%261" + kHttp,
          kTables + "?NextTableName=Z~9" + kHttp},
         {"USERS", "BRANCHES", "LOGIN"}},
        {"rows under a filter",
         {NextRow(Row("R1"), "1!8!MDAwMTI-", "1!8!UjI-"), Row("R2")},
         QueryRows(QStringLiteral("QueryString=$filter=PartitionKey eq '00012'")),
         {kRows + "?" + kFilter + kHttp,
          kRows + "?" + kFilter + "&NextPartitionKey=1%218%21MDAwMTI-&NextRowKey=1%218%21UjI-" + kHttp},
         {"R1", "R2"}},
        // A reply that names only the partition still sends both marks back.
        {"rows without a filter, the partition mark alone",
         {NextRow(Row("R1"), "1!4!MQ--", ""), Row("R2")},
         QueryRows({}),
         {kRows + kHttp, kRows + "?NextPartitionKey=1%214%21MQ--&NextRowKey=" + kHttp},
         {"R1", "R2"}},
        {"one page", {Row("R1")}, QueryRows({}), {kRows + kHttp}, {"R1"}},
    };
    for (const Case& c : cases) {
        // Every case gets a fresh server and client, so the recorded requests belong to that case
        // alone.
        Server server(c.pages);
        TableClient t;
        Attach(t, server);
        std::vector<QString> found;
        EXPECT_EQ(c.list(t, found), 0) << c.what << ": " << t.LastError().toStdString();
        EXPECT_EQ(server.Requests(), c.requests) << c.what;
        EXPECT_EQ(found, c.found) << c.what;
    }
}

// A page that is no listing ends the listing with the failure: the rows of a
// query are all or none, the tables listed so far stay listed.
TEST(TablePaging, AnUnreadablePageFailsTheListing) {
    struct Case {
        const char* what;
        std::vector<Reply> pages;
        Listing list;
        const char* error;
        std::vector<QString> found;
    };
    const Case cases[] = {
        {"tables",
         {NextTable(Tables("USERS"), "B"), Server::Json("[]")},
         ListTables,
         "Unreadable table list",
         {"USERS"}},
        {"rows",
         {NextRow(Row("R1"), "1!4!MQ--", "1!4!Ug--"), Server::Json("not json")},
         QueryRows({}),
         "Unreadable entity list",
         {}},
    };
    for (const Case& c : cases) {
        Server server(c.pages);
        TableClient t;
        Attach(t, server);
        std::vector<QString> found;
        // In both cases the second page is unreadable and fails the listing with kErrBadReply. The
        // error text tells the table listing apart from the row query.
        EXPECT_EQ(c.list(t, found), StorageClientBase::kErrBadReply) << c.what;
        EXPECT_EQ(t.LastError(), QLatin1String(c.error)) << c.what;
        EXPECT_EQ(found, c.found) << c.what;
        // Exactly two requests show that the listing stops at the bad page, with no retry and no
        // further page.
        EXPECT_EQ(server.Requests().size(), 2u) << c.what;
    }
}

} // namespace
