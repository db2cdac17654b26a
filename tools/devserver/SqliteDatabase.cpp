/*
 * Owns one SQLite connection, opened by Open and closed by the destructor. Statements made on it
 * must be finalized before that, or SQLite refuses to close it.
 */
#include "tools/devserver/SqliteDatabase.h"

#include <sqlite3.h>

#include "tools/devserver/ServerLog.h"

namespace devserver {

std::unique_ptr<SqliteDatabase> SqliteDatabase::Open(const std::string& path) {
  sqlite3* db = nullptr;
  // The full mutex flag makes SQLite serialize calls that several threads make on this connection.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    ServerLog::Error("cannot open database " + path + ": " + (db ? sqlite3_errmsg(db) : "no memory"));
    // SQLite usually hands back a handle even when opening fails, and it must still be closed.
    // Closing null does nothing.
    sqlite3_close(db);
    return nullptr;
  }
  // A locked database is retried for up to 2000 milliseconds before a call fails as busy.
  sqlite3_busy_timeout(db, 2000);
  return std::unique_ptr<SqliteDatabase>(new SqliteDatabase(db));
}

SqliteDatabase::~SqliteDatabase() {
  sqlite3_close(_db);
}

bool SqliteDatabase::Execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
  ServerLog::Error(std::string("database: ") + (error ? error : "error"));
  sqlite3_free(error);
  return false;
}

int64_t SqliteDatabase::LastInsertId() const {
  return sqlite3_last_insert_rowid(_db);
}

std::string SqliteDatabase::LastError() const {
  return sqlite3_errmsg(_db);
}

}  // namespace devserver
