#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct sqlite3;

namespace devserver {

// One SQLite connection. Only fixed SQL texts run through Execute (schema, transactions); anything
// with values goes through SqliteStatement and its bound parameters.
class SqliteDatabase {
 public:
  // nullptr, with an error line, when the file cannot be opened or created.
  static std::unique_ptr<SqliteDatabase> Open(const std::string& path);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Runs fixed statements; false, with an error line, on failure.
  bool Execute(const char* sql);
  int64_t LastInsertId() const;
  std::string LastError() const;
  sqlite3* Handle() const { return _db; }

 private:
  explicit SqliteDatabase(sqlite3* db) : _db(db) {}
  sqlite3* _db;
};

}  // namespace devserver
