/*
 * Reads the catalogue's choice lists through parameter-bound queries. Read runs one query and maps
 * each record with a reader; ReadItems and ReadMaterial are the shared readers. Each public
 * function chooses its SQL text and bound values by which filters are given, and diameters and
 * temperatures pass through Whole before binding. A missing connection or a refused query yields
 * an empty list.
 */
#include "fandata/CatalogueLists.h"

#include "fandata/mradors.h"
#include "platform/Variant.h"

#include <cmath>
#include <functional>

namespace CatalogueLists {

namespace {

// Diameters and temperatures are compared in whole units, rounded as the
// catalogue's limits are written.
Variant Whole(double value) {
    // nearbyint uses the current rounding mode; under the default, halves go to the even
    // neighbour, so 250.5 binds as 250.
    return Variant(std::nearbyint(value));
}

QString TextOrEmpty(const Variant& v) {
    // NULL and empty fields become an empty QString rather than a converted value.
    return v.IsNull() || v.IsEmpty() ? QString() : v.ToString();
}

// Runs sql with values and hands each record to read, in order.
template <typename T>
std::vector<T> Read(CAdoConnection* db, const QString& sql, const std::vector<Variant>& values,
                    const std::function<T(CAdoRecordset&)>& read) {
    std::vector<T> out;
    // A null or closed connection gives an empty list with no message.
    if (!db || !db->IsOpen())
        return out;
    CAdoRecordset rs(db);
    if (!rs.OpenWithValues(sql, values))
        return out;
    // Records are appended in the order the query returns them.
    for (; !rs.IsEOF(); rs.MoveNext())
        out.push_back(read(rs));
    return out;
}

std::vector<Item> ReadItems(CAdoConnection* db, const QString& sql, const std::vector<Variant>& values) {
    return Read<Item>(db, sql, values, [](CAdoRecordset& rs) {
        // Column 0 must be the key and column 1 the text, so every list query selects them in that
        // order.
        return Item{rs.GetFieldValue(0).ToInt32(), TextOrEmpty(rs.GetFieldValue(1))};
    });
}

Material ReadMaterial(CAdoRecordset& rs) {
    Material m;
    // Field indexes follow the column order of kMaterialColumns.
    m.id = rs.GetFieldValue(0).ToInt32();
    m.name = TextOrEmpty(rs.GetFieldValue(1));
    m.textId = rs.GetFieldValue(2).ToInt32();
    m.minTemp = rs.GetFieldValue(3).ToDouble();
    m.maxTemp = rs.GetFieldValue(4).ToDouble();
    m.tipSpeed15 = rs.GetFieldValue(5).ToDouble();
    m.tipSpeedMax = rs.GetFieldValue(6).ToDouble();
    m.temp15 = rs.GetFieldValue(7).ToDouble();
    return m;
}

const char* const kMaterialColumns =
    "SELECT DISTINCT MATERIALI.IDCATEGORIA, MATERIALI.DESCR, MATERIALI.IDDESCR, MINTEMP, MAXTEMP, "
    "TIPSPEED15, TIPSPEEDMAX, TEMP15 FROM MATERIALI";

} // namespace

std::vector<BladeType> BladeTypes(CAdoConnection* machines, double diameterMm) {
    const char* const columns = "SELECT DISTINCT PALA.IDTIPOPALA, PALA.DESCR, PALA.IDDESCR, PALA.BMP, "
                                "PALA.LINK, PALA.DENSDEF FROM PALA";
    QString sql = QString::fromLatin1(columns);
    std::vector<Variant> values;
    // Only exactly 0 means no filter; a negative diameter still filters. Both placeholders get the
    // same value: 249.6 binds 250 for DIAMMIN and DIAMMAX.
    if (diameterMm != 0) {
        sql += QStringLiteral(" INNER JOIN GEOMETRIEPERPALA ON PALA.IDTIPOPALA = GEOMETRIEPERPALA.IDINFOPALA "
                              "WHERE GEOMETRIEPERPALA.DIAMMIN <= ? AND GEOMETRIEPERPALA.DIAMMAX >= ?");
        values = {Whole(diameterMm), Whole(diameterMm)};
    }
    // Appended after the optional join so the ORDER BY comes last.
    sql += QStringLiteral(" ORDER BY PALA.IDTIPOPALA");
    return Read<BladeType>(machines, sql, values, [](CAdoRecordset& rs) {
        BladeType b;
        b.id = rs.GetFieldValue(0).ToInt32();
        b.name = TextOrEmpty(rs.GetFieldValue(1));
        b.textId = rs.GetFieldValue(2).ToInt32();
        b.picture = TextOrEmpty(rs.GetFieldValue(3));
        b.link = TextOrEmpty(rs.GetFieldValue(4));
        b.densDef = rs.GetFieldValue(5).ToDouble();
        return b;
    });
}

std::vector<Item> HubTypes(CAdoConnection* machines, std::optional<int> bladeType, double diameterMm) {
    const QString perBlade =
        QStringLiteral("SELECT DISTINCT IDGEOMETRIA, DESCRGEOMETRIA FROM GEOMETRIEPERPALA WHERE ");
    const QString order = QStringLiteral(" ORDER BY IDGEOMETRIA");
    // Branches in order: blade type with a positive diameter, blade type alone, then any nonzero
    // diameter. A blade type with a negative diameter falls to the blade-only query.
    if (bladeType && diameterMm > 0)
        return ReadItems(
            machines, perBlade + QStringLiteral("IDINFOPALA = ? AND DIAMMIN <= ? AND DIAMMAX >= ?") + order,
            {Variant(int32_t(*bladeType)), Whole(diameterMm), Whole(diameterMm)});
    if (bladeType)
        return ReadItems(machines, perBlade + QStringLiteral("IDINFOPALA = ?") + order,
                         {Variant(int32_t(*bladeType))});
    if (diameterMm != 0)
        return ReadItems(machines, perBlade + QStringLiteral("DIAMMIN <= ? AND DIAMMAX >= ?") + order,
                         {Whole(diameterMm), Whole(diameterMm)});
    // With no filter the list comes from GEOMETRIA itself, without DISTINCT.
    return ReadItems(machines, QStringLiteral("SELECT IDGEOMETRIA, DESCRGEOMETRIA FROM GEOMETRIA") + order,
                     {});
}

std::vector<Item> Angles(CAdoConnection* machines, std::optional<int> bladeType) {
    if (bladeType)
        return ReadItems(
            machines,
            QStringLiteral("SELECT IDANGOLO, ANGOLO FROM ANGOLIPERPALA WHERE IDPALA = ? ORDER BY IDANGOLO"),
            {Variant(int32_t(*bladeType))});
    return ReadItems(machines, QStringLiteral("SELECT IDANGOLO, ANGOLO FROM ANGOLO ORDER BY IDANGOLO"), {});
}

std::vector<Material> Materials(CAdoConnection* machines) {
    return Read<Material>(
        machines, QString::fromLatin1(kMaterialColumns) + QStringLiteral(" ORDER BY MATERIALI.IDCATEGORIA"),
        {}, ReadMaterial);
}

std::vector<Material> Materials(CAdoConnection* machines, std::optional<int> bladeType, double temperatureC) {
    // The WHERE is always completed: the blade condition ends with AND, and the temperature test
    // follows.
    QString sql =
        QString::fromLatin1(kMaterialColumns) +
        QStringLiteral(" INNER JOIN SUBCATEGORIA ON MATERIALI.IDCATEGORIA = SUBCATEGORIA.IDMATERIALE WHERE ");
    std::vector<Variant> values;
    if (bladeType) {
        sql += QStringLiteral("SUBCATEGORIA.IDPALA = ? AND ");
        values.push_back(Variant(int32_t(*bladeType)));
    }
    sql += QStringLiteral("MINTEMP <= ? AND MAXTEMP >= ? ORDER BY MATERIALI.IDCATEGORIA");
    // Values are pushed in placeholder order: blade id when present, then MINTEMP and MAXTEMP.
    values.push_back(Whole(temperatureC));
    values.push_back(Whole(temperatureC));
    return Read<Material>(machines, sql, values, ReadMaterial);
}

SeriesPicture SeriesPictureOf(CAdoConnection* machines, int bladeTypeId) {
    const auto rows = Read<SeriesPicture>(
        machines, QStringLiteral("SELECT BMP, LINK FROM PALA WHERE IDTIPOPALA = ?"),
        {Variant(int32_t(bladeTypeId))}, [](CAdoRecordset& rs) {
            return SeriesPicture{TextOrEmpty(rs.GetFieldValue(0)), TextOrEmpty(rs.GetFieldValue(1))};
        });
    // Several matching rows yield the first; none yields both strings empty.
    return rows.empty() ? SeriesPicture{} : rows.front();
}

std::vector<Item> Languages(CAdoConnection* languages) {
    // SELECT * relies on the table's first two columns being the key and the text.
    return ReadItems(languages, QStringLiteral("SELECT * FROM LINGUAGGI"), {});
}

} // namespace CatalogueLists
