/*
 * Runs the trial's table gate in front of the emulator's table port, and a scripted number
 * service, until SIGTERM or SIGINT sets g_stop. Serve publishes the gate's port and the service's
 * base address in services.env, then polls every 100 ms. A changed word in table-state is applied
 * to the gate, and the state then in force is written to table-state.now. Each new request to the
 * number service is logged once.
 */
#include "TableGate.h"
#include "TrialCloud.h"
#include "TrialCommands.h"

#include "ScriptedHttpServer.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {

std::atomic<bool> g_stop{false};

void OnSignal(int) {
    g_stop = true;
}

// The number service: the polling client (id 999) is told the service is
// there; the program's own client (company 1: id 101) gets the numbers from
// firstNumber on, one per request, the last one repeating.
std::vector<ScriptedHttpServer::Reply> CounterScript(int firstNumber) {
    using Server = ScriptedHttpServer;
    std::vector<Server::Reply> script{
        Server::For("idClientApp=999&", Server::Json(R"({"GetCounter2Result":1})"))};
    // With the default first number of 101, the program's client is scripted with the replies 101
    // to 300.
    for (int n = firstNumber; n < firstNumber + 200; ++n)
        script.push_back(Server::For("GetCounter?idClientApp=101&",
                                     Server::Json("{\"GetCounter2Result\":" + std::to_string(n) + "}")));
    return script;
}

QByteArray ReadWord(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
}

bool WriteText(const QString& path, const QByteArray& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

} // namespace

int TrialCommands::Serve(const QString& state, int firstNumber) {
    if (!TrialCloud::Use(state)) {
        std::fprintf(stderr, "no emulator address in %s\n", qPrintable(state));
        return 1;
    }
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);

    TableGate gate(Emulator::Get().tablePort);
    ScriptedHttpServer counter(CounterScript(firstNumber));
    const QDir dir(state);
    const QString wanted = dir.filePath(QStringLiteral("table-state"));
    const QString applied = dir.filePath(QStringLiteral("table-state.now"));
    // The word is written only when the file is missing, so a word set before start is kept.
    if (!QFile::exists(wanted))
        WriteText(wanted, "up\n");
    const QByteArray env = "TABLE_GATE_PORT=" + QByteArray::number(gate.Port()) +
                           "\nCOUNTER_BASE=" + QByteArray::fromStdString(counter.Base()) + "\n";
    if (!WriteText(dir.filePath(QStringLiteral("services.env")), env))
        return 1;

    size_t logged = 0;
    while (!g_stop) {
        TableGate::State next{};
        if (TableGate::Parse(ReadWord(wanted).toStdString(), next) && next != gate.Current()) {
            const bool done = gate.Set(next);
            // The file gets gate.Current(), not next, so after a failed Set it shows the state
            // still in force. Because next then still differs from the current state, Set is tried
            // again on every pass.
            WriteText(applied, QByteArray(TableGate::Name(gate.Current())) + "\n");
            std::fprintf(stderr, "table gate %s%s\n", TableGate::Name(next), done ? "" : " FAILED");
        }
        const std::vector<std::string> requests = counter.Requests();
        for (; logged < requests.size(); ++logged)
            std::fprintf(stderr, "counter: %s\n", requests[logged].c_str());
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return 0;
}
