#pragma once

#include <QString>
#include <optional>
#include <vector>

class CAdoConnection;

// The catalogue's choice lists as plain records, read from the machines (or
// language) database. Values from the form are bound as parameters, never
// written into the SQL text. A database that refuses a query gives an empty
// list, as an empty table does.
namespace CatalogueLists {

// One entry of a simple list: its key and the text the list shows.
struct Item {
    int id = 0;
    QString text;
};

// One blade type (a fan series) of PALA.
struct BladeType {
    int id = 0;
    QString name;       // DESCR, the series name
    int textId = 0;     // IDDESCR
    QString picture;    // BMP, a file of the picture folder; empty when none
    QString link;       // LINK, the series' web page; empty when none
    double densDef = 0; // air density (kg/m3) the curves were measured at
};

// One blade material of MATERIALI with its limits.
struct Material {
    int id = 0;
    QString name;                           // DESCR
    int textId = 0;                         // IDDESCR
    double minTemp = 0, maxTemp = 0;        // degrees C
    double tipSpeed15 = 0, tipSpeedMax = 0; // m/s at TEMP15 and at MAXTEMP
    double temp15 = 0;                      // degrees C
};

// The picture and web page of a blade type.
struct SeriesPicture {
    QString picture;
    QString link;
};

// Blade types; with a diameter (mm, not 0) only those with a hub covering
// it (the diameter is taken in whole millimetres).
std::vector<BladeType> BladeTypes(CAdoConnection* machines, double diameterMm = 0);

// Hub types of a blade type (none: of every blade type). A diameter limits
// the list to the hubs that cover it: for one blade type when it is above
// 0, for every blade type when it is not 0. Every blade type and no
// diameter: the whole hub table.
std::vector<Item> HubTypes(CAdoConnection* machines, std::optional<int> bladeType = {},
                           double diameterMm = 0);

// Blade angles a blade type is set to (none: the whole angle table).
std::vector<Item> Angles(CAdoConnection* machines, std::optional<int> bladeType = {});

// Every material, without a temperature test.
std::vector<Material> Materials(CAdoConnection* machines);
// Materials a blade type (none: any blade type) is made of whose
// temperature range holds temperatureC (taken in whole degrees).
std::vector<Material> Materials(CAdoConnection* machines, std::optional<int> bladeType, double temperatureC);

// The picture and link of blade type id; both empty when the type is not
// listed or the values are NULL.
SeriesPicture SeriesPictureOf(CAdoConnection* machines, int bladeTypeId);

// The languages of LINGUAGGI (language database).
std::vector<Item> Languages(CAdoConnection* languages);

// The entry with id, or null.
template <typename T> const T* Find(const std::vector<T>& list, int id) {
    for (const T& entry : list)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

} // namespace CatalogueLists
