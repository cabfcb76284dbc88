// Loading and sorting the remote-projects grid of a large agency: 4,000
// projects owned by 1,000 users, by owner name and by number. The load looks
// the users' names up once; sorting by owner then costs no more than by number.
#include "cloud/CloudTables.h"
#include "cloud/widgets/CloudManagerSource.h"
#include "cloud/widgets/RemoteProjectModel.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kUsers = 1000;
constexpr int kProjects = 4000;

void LoadUsers(TableUsers& users) {
    for (int id = 1; id <= kUsers; ++id) {
        RemoteUserInfo u;
        u.IdUtente = id;
        u.Agency = QStringLiteral("A001");
        u.UserCode = u.Agency + QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0'));
        // Names in another order than the ids, so the sort has work to do.
        u.Name = QStringLiteral("User %1").arg((id * 7919) % kUsers, 4, 10, QLatin1Char('0'));
        users.m_users.insert(u.UserCode, u);
    }
}

std::vector<RemoteProjectInfo> Projects() {
    std::vector<RemoteProjectInfo> projects(kProjects);
    for (int i = 0; i < kProjects; ++i) {
        RemoteProjectInfo& p = projects[static_cast<size_t>(i)];
        p.UserId = 1 + (i * 37) % kUsers;
        p.ProjectNumber = (i * 7) % kProjects;
        p.LockHolder = i % 10 == 0 ? p.UserId : -1;
        p.LastUser = p.UserId;
    }
    return projects;
}

void SortRemoteProjects(benchmark::State& state) {
    const int column = static_cast<int>(state.range(0));
    TableUsers users;
    LoadUsers(users);
    const std::vector<RemoteProjectInfo> projects = Projects();
    RemoteProjectModel model;
    for (auto _ : state) {
        model.SetProjects(projects, UserNamesOf(users));
        model.sort(column, Qt::AscendingOrder);
        benchmark::DoNotOptimize(model.Project(0));
    }
}

} // namespace

BENCHMARK(SortRemoteProjects)
    ->Arg(RemoteProjectModel::kOwner)
    ->Arg(RemoteProjectModel::kNumber)
    ->Unit(benchmark::kMillisecond);
