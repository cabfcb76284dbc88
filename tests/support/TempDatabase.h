/*
 * Writes a test's SQL into a SQLite file inside a temporary folder that exists as long as the
 * object, and gives the file's path and the folder with a trailing slash.
 */
#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

// A small SQLite database written by a test into a private temporary folder.
class TempDatabase {
public:
    explicit TempDatabase(const char* sql, const char* fileName = "test.sqlite") {
        m_path = QDir(m_dir.path()).filePath(QString::fromUtf8(fileName));
        Write(m_path, sql);
    }

    static void Write(const QString& path, const char* sql) {
        sqlite3* db = nullptr;
        // ASSERT_EQ in this void helper returns only from Write, not from the calling test, so a
        // failed open ends Write but lets the test continue.
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
        EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    const QString& Path() const { return m_path; }
    QString Folder() const { return m_dir.path() + QLatin1Char('/'); }

private:
    QTemporaryDir m_dir;
    QString m_path;
};
