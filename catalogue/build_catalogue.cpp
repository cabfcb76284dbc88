// Builds one SQLite database of the demo catalogue from its SQL sources:
//
//   build_catalogue <output.sqlite> <source.sql>...
//
// The sources run in order inside one transaction on a fresh file, which
// replaces the output only when every statement succeeded, so a failed build
// never leaves a half-written database behind.

#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool ReadFile(const char* path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

bool Exec(sqlite3* db, const std::string& sql, const char* what) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "build_catalogue: %s: %s\n", what, error ? error : "unknown error");
        sqlite3_free(error);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: build_catalogue <output.sqlite> <source.sql>...\n");
        return 2;
    }
    const std::string output = argv[1];
    const std::string temp = output + ".tmp";
    std::remove(temp.c_str());

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        std::fprintf(stderr, "build_catalogue: cannot create %s: %s\n", temp.c_str(),
                     db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return 1;
    }
    bool ok = Exec(db, "PRAGMA foreign_keys = ON; BEGIN;", "begin");
    for (int i = 2; ok && i < argc; ++i) {
        std::string sql;
        if (!ReadFile(argv[i], sql)) {
            std::fprintf(stderr, "build_catalogue: cannot read %s\n", argv[i]);
            ok = false;
            break;
        }
        ok = Exec(db, sql, argv[i]);
    }
    ok = ok && Exec(db, "COMMIT;", "commit") && Exec(db, "VACUUM;", "vacuum");
    sqlite3_close(db);
    if (!ok || std::rename(temp.c_str(), output.c_str()) != 0) {
        if (ok)
            std::fprintf(stderr, "build_catalogue: cannot write %s\n", output.c_str());
        std::remove(temp.c_str());
        return 1;
    }
    return 0;
}
