/*
 * Integration tests of MyTable against the storage emulator. SetUp creates a fresh, uniquely named
 * table through an admin TableClient. Table builds a MyTable the way the program does, and Put
 * writes an entity by insert, get, set and update in that order. The tests cover property types,
 * updates that keep other properties, filtered and paged queries, entity selection, a query
 * answered without a request, and the status codes 404, 409 and 403.
 */
#include "Emulator.h"

#include "cloud/CloudText.h"
#include "cloud/MyTable.h"
#include "platform/Format.h"

#include <QDate>
#include <QTime>

namespace {

class TableStorageTest : public ::testing::Test {
protected:
    // Each test gets its own empty table, so counts such as the 3, 2 and 1003 below see only that
    // test's entities.
    void SetUp() override {
        REQUIRE_EMULATOR();
        m_name = Emulator::Unique("T");
        TableClient admin;
        Emulator::Attach(admin, true);
        ASSERT_EQ(admin.CreateTable(m_name), 0) << admin.LastError().toStdString();
    }

    // A table as the program builds one, pointed at the emulator.
    std::unique_ptr<MyTable> Table(const QString& partition = QStringLiteral("00012")) {
        // The default partition "00012" matches the keys the tests write; an empty partition is
        // what the no-request test relies on.
        auto t = std::make_unique<MyTable>(QLatin1String(Emulator::kAccount), QLatin1String(Emulator::kKey));
        Emulator::Attach(*t, true);
        EXPECT_EQ(t->SetTableName(m_name), 0);
        t->m_strPartitionKey = partition;
        return t;
    }

    // Writes an entity with the given texts as string properties.
    void Put(const QString& pk, const QString& rk, const QString& cliente, int32_t shared) {
        auto t = Table(pk);
        ASSERT_EQ(t->InsertEntity(pk, rk), 0) << t->LastError().toStdString();
        ASSERT_EQ(t->GetEntity(pk, rk), 0) << t->LastError().toStdString();
        ASSERT_EQ(t->SetString("cliente", cliente), 0);
        ASSERT_EQ(t->SetInt("shared", shared), 0);
        ASSERT_EQ(t->UpdateEntity(), 0) << t->LastError().toStdString();
    }

    QString m_name;
};

TEST_F(TableStorageTest, ListingFiresOncePerTableAndOnlyTheProjectsTableSetsTheFlag) {
    MyTable t{QLatin1String(Emulator::kAccount), QLatin1String(Emulator::kKey)};
    Emulator::Attach(t, true);
    ASSERT_EQ(t.ListTables(), 0) << t.LastError().toStdString();
    const auto& names = t.ListedTables();
    EXPECT_NE(std::find(names.begin(), names.end(), m_name), names.end());
    // m_bListed should follow whether REMOTEOFFERCTA appears in the listing, whether or not it
    // already existed.
    const bool projectsListed =
        std::find(names.begin(), names.end(), QStringLiteral("REMOTEOFFERCTA")) != names.end();
    EXPECT_EQ(t.m_bListed, projectsListed);

    TableClient admin;
    Emulator::Attach(admin, true);
    const int created = admin.CreateTable(QStringLiteral("REMOTEOFFERCTA"));
    // 409 is accepted because the table may already exist in the emulator.
    EXPECT_TRUE(created == 0 || created == 409) << admin.LastError().toStdString();
    ASSERT_EQ(t.ListTables(), 0);
    EXPECT_TRUE(t.m_bListed);
}

TEST_F(TableStorageTest, EveryPropertyTypeRoundTrips) {
    // The text holds &, ? and =, which are stored replaced, plus non-ASCII characters, which are
    // stored as UTF-8.
    const QString text = QStringLiteral("R&D ? a=b – Müller 日本 ñ");
    {
        auto t = Table();
        ASSERT_EQ(t->InsertEntity(QStringLiteral("00012"), QStringLiteral("AG0100001")), 0)
            << t->LastError().toStdString();
        ASSERT_EQ(t->GetEntity(QStringLiteral("00012"), QStringLiteral("AG0100001")), 0);
        EXPECT_EQ(t->PropertyCount(), 0);
        ASSERT_EQ(t->SetString("cliente", text), 0);
        ASSERT_EQ(t->SetString("vuoto", QString()), 0);
        ASSERT_EQ(t->SetInt("nmacchine", -7), 0);
        // 70000 does not fit 16 bits; GetShort yields static_cast<int16_t>(70000), that is 70000 -
        // 65536 = 4464.
        ASSERT_EQ(t->SetInt("userlevel", 70000), 0);
        // Doubles are given as text with an explicit type; "1234.00" must read back as Edm.Double,
        // not Int32.
        ASSERT_EQ(t->AddProperty(QStringLiteral("totale"), QStringLiteral("Edm.Double"), "1234.00"), 0);
        ASSERT_EQ(t->AddProperty(QStringLiteral("moltprezzo"), QStringLiteral("Edm.Double"), "0.85"), 0);
        ASSERT_EQ(t->AddProperty(QStringLiteral("dataoffer"), QStringLiteral("Edm.DateTime"),
                                 "2024-03-05T10:20:30Z"),
                  0);
        ASSERT_EQ(t->UpdateEntity(), 0) << t->LastError().toStdString();
    }
    auto t = Table();
    ASSERT_EQ(t->GetEntity(QStringLiteral("00012"), QStringLiteral("AG0100001")), 0)
        << t->LastError().toStdString();
    EXPECT_EQ(t->RowKey(), QStringLiteral("AG0100001"));
    EXPECT_FALSE(t->HasProperty("vuoto")) << "an empty text adds no property";

    // Stored form: the three characters replaced, the rest as UTF-8.
    ASSERT_TRUE(t->HasProperty("cliente"));
    const int pos = t->GetPropertyIndex("cliente");
    EXPECT_EQ(t->PropertyType(pos), QStringLiteral("Edm.String"));
    // The raw stored value is checked here, while GetString below must restore the original text.
    EXPECT_EQ(QString::fromUtf8(t->PropertyValue(pos)),
              QStringLiteral("R\u3236D \u3346 a\u3344b – Müller 日本 ñ"));

    QString cliente;
    t->GetString("cliente", cliente);
    EXPECT_EQ(cliente, text);
    int32_t machines = 0;
    t->GetLong("nmacchine", machines);
    EXPECT_EQ(machines, -7);
    int16_t level = 0;
    t->GetShort("userlevel", level);
    EXPECT_EQ(level, static_cast<int16_t>(70000)) << "kept in 16 bits";
    double total = 0, factor = 0;
    t->GetDouble("totale", total);
    t->GetDouble("moltprezzo", factor);
    EXPECT_DOUBLE_EQ(total, 1234.0);
    EXPECT_DOUBLE_EQ(factor, 0.85);
    EXPECT_EQ(t->PropertyType(t->GetPropertyIndex("totale")), QStringLiteral("Edm.Double"))
        << "a whole-number double stays a double";
    EXPECT_EQ(t->PropertyType(t->GetPropertyIndex("nmacchine")), QStringLiteral("Edm.Int32"));
    EXPECT_EQ(t->PropertyType(t->GetPropertyIndex("dataoffer")), QStringLiteral("Edm.DateTime"));
    COleDateTime date;
    t->GetDate("dataoffer", date);
    EXPECT_EQ(date.m_status, COleDateTime::valid);
    EXPECT_EQ(date.ToQDateTime(), QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
    bool flag = false;
    // A nonzero Int32 (-7) read through GetBool gives true.
    t->GetBool("nmacchine", flag);
    EXPECT_TRUE(flag);

    // Absent properties leave the caller's defaults.
    int32_t user = -1;
    QString none = QStringLiteral("default");
    t->GetLong("idutente", user);
    t->GetString("nessuno", none);
    EXPECT_EQ(user, -1);
    EXPECT_EQ(none, QStringLiteral("default"));
}

TEST_F(TableStorageTest, UpdateAfterGetKeepsTheOtherPropertiesAndTheirTypes) {
    Put(QStringLiteral("00012"), QStringLiteral("P1"), QStringLiteral("Acme"), -1);
    {
        auto t = Table();
        ASSERT_EQ(t->GetEntity(QStringLiteral("00012"), QStringLiteral("P1")), 0);
        ASSERT_EQ(t->AddProperty(QStringLiteral("totale"), QStringLiteral("Edm.Double"), "10.00"), 0);
        ASSERT_EQ(t->UpdateEntity(), 0);
        // The lock: only "shared" changes.
        ASSERT_EQ(t->GetEntity(QStringLiteral("00012"), QStringLiteral("P1")), 0);
        ASSERT_EQ(t->SetInt("shared", 42), 0);
        ASSERT_EQ(t->UpdateEntity(), 0) << t->LastError().toStdString();
    }
    auto t = Table();
    ASSERT_EQ(t->GetEntity(QStringLiteral("00012"), QStringLiteral("P1")), 0);
    QString cliente;
    int32_t shared = 0;
    double total = 0;
    t->GetString("cliente", cliente);
    t->GetLong("shared", shared);
    t->GetDouble("totale", total);
    EXPECT_EQ(cliente, QStringLiteral("Acme"));
    EXPECT_EQ(shared, 42);
    EXPECT_DOUBLE_EQ(total, 10.0);
    EXPECT_EQ(t->PropertyType(t->GetPropertyIndex("totale")), QStringLiteral("Edm.Double"));
    // Three properties: cliente and shared from Put, and totale added later.
    EXPECT_EQ(t->PropertyCount(), 3);
}

TEST_F(TableStorageTest, FilteredQueriesWithinThePartition) {
    Put(QStringLiteral("00012"), QStringLiteral("A1"), QStringLiteral("O'Brien & Sons = best?"), -1);
    Put(QStringLiteral("00012"), QStringLiteral("A2"), QStringLiteral("Müller"), 5);
    Put(QStringLiteral("00012"), QStringLiteral("A3"), QStringLiteral("plain"), 5);
    // Same row key A1 in another partition, which the partition filter must exclude: 3 entities in
    // 00012, and 2 of those with shared 5.
    Put(QStringLiteral("00013"), QStringLiteral("A1"), QStringLiteral("plain"), 5);
    auto t = Table();

    EXPECT_EQ(t->Query(QFormat("QueryString=$filter=PartitionKey eq '%s'", "00012")), 3)
        << t->m_strError.toStdString();
    EXPECT_TRUE(t->m_strError.isEmpty());
    EXPECT_EQ(t->Query(QStringLiteral("QueryString=$filter=PartitionKey eq '00012' and shared eq 5")), 2);

    // A stored text is found through its escaped form, the quote doubled as
    // in any OData literal.
    QString literal = EscapeCloudText(QStringLiteral("O'Brien & Sons = best?"));
    // Escaping comes first because the stored form is the escaped one; the quote is then doubled
    // for the single-quoted OData literal.
    literal.replace(QLatin1Char('\''), QStringLiteral("''"));
    ASSERT_EQ(
        t->Query(
            QStringLiteral("QueryString=$filter=PartitionKey eq '00012' and cliente eq '%1'").arg(literal)),
        1)
        << t->m_strError.toStdString();
    // Loads the single match so its properties can be read.
    ASSERT_EQ(t->SelectEntity(0), 0);
    EXPECT_EQ(t->RowKey(), QStringLiteral("A1"));
    QString cliente;
    t->GetString("cliente", cliente);
    EXPECT_EQ(cliente, QStringLiteral("O'Brien & Sons = best?"));

    EXPECT_EQ(t->Query(QStringLiteral("QueryString=$filter=PartitionKey eq '00012' and cliente eq 'Müller'")),
              1);
    EXPECT_EQ(t->Query(QStringLiteral("QueryString=$filter=PartitionKey eq '00012' and cliente eq 'nobody'")),
              0)
        << "nothing found is 0, not -1";
    EXPECT_TRUE(t->m_strError.isEmpty());
}

TEST_F(TableStorageTest, SelectingAnEntityIndexesExactlyItsProperties) {
    Put(QStringLiteral("00012"), QStringLiteral("S1"), QStringLiteral("one"), 1);
    {
        auto w = Table();
        ASSERT_EQ(w->InsertEntity(QStringLiteral("00012"), QStringLiteral("S2")), 0);
        ASSERT_EQ(w->GetEntity(QStringLiteral("00012"), QStringLiteral("S2")), 0);
        ASSERT_EQ(w->SetString("riferimento", QStringLiteral("ref")), 0);
        ASSERT_EQ(w->UpdateEntity(), 0);
    }
    auto t = Table();
    ASSERT_EQ(t->Query(QStringLiteral("QueryString=$filter=PartitionKey eq '00012'")), 2);
    // S2 carries only riferimento. Selecting it must replace the indexed properties, not merge
    // them with S1's, and selecting S1 again must do the same the other way.
    ASSERT_EQ(t->SelectEntity(1), 0);
    EXPECT_EQ(t->RowKey(), QStringLiteral("S2"));
    EXPECT_TRUE(t->HasProperty("riferimento"));
    EXPECT_FALSE(t->HasProperty("cliente"));
    ASSERT_EQ(t->SelectEntity(0), 0);
    EXPECT_TRUE(t->HasProperty("cliente"));
    EXPECT_TRUE(t->HasProperty("shared"));
    EXPECT_FALSE(t->HasProperty("riferimento"));
    // Only indexes 0 and 1 exist after two results.
    EXPECT_NE(t->SelectEntity(2), 0) << "past the last entity";
}

TEST_F(TableStorageTest, EmptyPartitionKeyAnswersWithoutARequest) {
    auto t = Table(QString());
    t->SetEndpoint(QStringLiteral("http://127.0.0.1:1/nowhere")); // any request would fail loudly
    // -1 with an empty error and code 0 shows no request was made; the 403 test below sets both.
    EXPECT_EQ(t->Query(QStringLiteral("QueryString=$filter=PartitionKey eq ''")), -1);
    EXPECT_TRUE(t->m_strError.isEmpty());
    EXPECT_EQ(t->LastErrorCode(), 0);
}

TEST_F(TableStorageTest, DeletedAndMissingEntitiesAreReportedByTheService) {
    Put(QStringLiteral("00012"), QStringLiteral("D1"), QStringLiteral("gone"), 0);
    auto t = Table();
    ASSERT_EQ(t->DeleteEntity(QStringLiteral("00012"), QStringLiteral("D1")), 0)
        << t->LastError().toStdString();
    // The failed get leaves no entity, so EntityCount is 0 and UpdateEntity below has nothing to
    // write.
    EXPECT_EQ(t->GetEntity(QStringLiteral("00012"), QStringLiteral("D1")), 404);
    EXPECT_EQ(t->LastError(), QStringLiteral("The specified resource does not exist."));
    EXPECT_EQ(t->EntityCount(), 0);
    EXPECT_EQ(t->DeleteEntity(QStringLiteral("00012"), QStringLiteral("D1")), 404);
    EXPECT_NE(t->UpdateEntity(), 0) << "nothing selected to write back";
}

TEST_F(TableStorageTest, InsertingAnExistingEntityConflicts) {
    Put(QStringLiteral("00012"), QStringLiteral("C1"), QStringLiteral("x"), 0);
    auto t = Table();
    // Inserting an existing key reports the service's 409 and sets an error text.
    EXPECT_EQ(t->InsertEntity(QStringLiteral("00012"), QStringLiteral("C1")), 409);
    EXPECT_FALSE(t->LastError().isEmpty());
}

TEST_F(TableStorageTest, AWrongKeyFailsAuthentication) {
    MyTable t(QLatin1String(Emulator::kAccount), QStringLiteral("d3Jvbmcga2V5IGZvciB0aGUgYWNjb3VudA=="));
    Emulator::Attach(t, true, QStringLiteral("d3Jvbmcga2V5IGZvciB0aGUgYWNjb3VudA=="));
    t.m_strPartitionKey = QStringLiteral("00012");
    ASSERT_EQ(t.SetTableName(m_name), 0);
    EXPECT_EQ(t.Query(QStringLiteral("QueryString=$filter=PartitionKey eq '00012'")), -1);
    // The error format is checked: "Error [403]: " prefix, trailing newline, and no copy of the
    // real key.
    EXPECT_TRUE(t.m_strError.startsWith(QStringLiteral("Error [403]: "))) << t.m_strError.toStdString();
    EXPECT_TRUE(t.m_strError.endsWith(QLatin1Char('\n')));
    EXPECT_TRUE(t.m_strError.contains(QStringLiteral("authenticate"))) << t.m_strError.toStdString();
    EXPECT_FALSE(t.m_strError.contains(QLatin1String(Emulator::kKey)));
}

} // namespace

namespace {

// The service answers at most 1000 entities a page; the rest follow through
// continuation keys, and a query must return them all.
TEST_F(TableStorageTest, QueryReadsEveryPage) {
    auto w = Table();
    // 1003 is one full page of 1000 plus 3, so the query must follow a continuation key.
    constexpr int kCount = 1003;
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(
            w->InsertEntity(QStringLiteral("00012"), QStringLiteral("R%1").arg(i, 5, 10, QLatin1Char('0'))),
            0)
            << w->LastError().toStdString();
    auto t = Table();
    ASSERT_EQ(t->Query(QStringLiteral("QueryString=$filter=PartitionKey eq '00012'")), kCount)
        << t->m_strError.toStdString();
    // Row keys are zero-padded to five digits so text order equals numeric order: i = 1002 gives
    // "R01002", the last entity.
    ASSERT_EQ(t->SelectEntity(kCount - 1), 0);
    EXPECT_EQ(t->RowKey(), QStringLiteral("R01002"));
}

} // namespace
