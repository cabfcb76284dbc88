// A Query Entities reply of any bytes, read as the remote-projects dialog
// reads one: as projects (REMOTEOFFERCTA) and as users (USERS), then shown in
// the project grid, every cell in every role, sorted by every column both
// ways. Nothing may crash, and sorting keeps every row.
#include "cloud/CloudTables.h"
#include "cloud/TableJson.h"
#include "cloud/widgets/CloudManagerSource.h"
#include "cloud/widgets/RemoteProjectModel.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

// A table whose last query answered with the given entities.
template <class Table> class AnsweredTable : public Table {
public:
    explicit AnsweredTable(std::vector<TableEntity> entities) { this->SetEntities(std::move(entities)); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray json(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::vector<TableEntity> entities;
    if (!TableJson::ParseEntityList(json, entities))
        return 0;
    // The tables select entities by a 16-bit index.
    if (entities.size() > static_cast<size_t>(std::numeric_limits<short>::max()))
        entities.resize(static_cast<size_t>(std::numeric_limits<short>::max()));

    AnsweredTable<TableProjects> projects(entities);
    std::vector<RemoteProjectInfo> list;
    for (int i = 0; i < projects.EntityCount(); ++i) {
        if (projects.SelectEntity(static_cast<short>(i)) != 0)
            continue;
        RemoteProjectInfo p;
        projects.ReadSelectedProject(p);
        list.push_back(p);
    }
    AnsweredTable<TableUsers> users(std::move(entities));
    for (int i = 0; i < users.EntityCount(); ++i) {
        if (users.SelectEntity(static_cast<short>(i)) != 0)
            continue;
        RemoteUserInfo u;
        users.ReadSelectedUser(u);
        users.m_users.insert(u.UserCode, u);
    }

    RemoteProjectModel model;
    model.SetProjects(list, UserNamesOf(users));
    const int rows = model.rowCount();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            for (int role : {Qt::DisplayRole, Qt::EditRole, Qt::BackgroundRole, Qt::TextAlignmentRole})
                model.data(model.index(r, c), role);
    for (int c = 0; c < model.columnCount(); ++c) {
        for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            model.sort(c, order);
            if (model.rowCount() != rows)
                std::abort();
        }
    }
    return 0;
}
