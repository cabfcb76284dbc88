#include "TrialCommands.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

// The helper of the two-user trial (two-users.sh): the gate in front of the
// table service and the number service, the account's seed, and a reader of
// what the cloud holds.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString command = args.value(1);
    if (command == QLatin1String("serve") && args.size() >= 3)
        return TrialCommands::Serve(args[2], args.value(3, QStringLiteral("101")).toInt());
    if (command == QLatin1String("seed") && args.size() == 5)
        return TrialCommands::Seed(args[2], args[3], args[4]);
    if (command == QLatin1String("dump") && args.size() == 3)
        return TrialCommands::Dump(args[2]);
    std::fprintf(stderr, "usage: cloud_trial serve <state> [first number]\n"
                         "       cloud_trial seed <state> <data folder> <pass phrase>\n"
                         "       cloud_trial dump <state>\n");
    return 2;
}
