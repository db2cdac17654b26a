#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace devserver {

class SqliteDatabase;

// A prepared statement with positional parameters (?1, ?2, ...), reused across calls: Reset clears the
// bindings and rewinds it.
class SqliteStatement {
 public:
  enum class Step { Row, Done, Error };

  // Prepares `sql`, a fixed text; Ok() is false (with an error line) when it does not compile.
  SqliteStatement(SqliteDatabase& db, const char* sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool Ok() const { return _statement != nullptr; }
  SqliteStatement& Bind(int index, int64_t value);
  SqliteStatement& Bind(int index, std::string_view text);
  SqliteStatement& BindNull(int index);

  // One step; an error is logged once.
  Step Next();
  // Runs to the end (for statements without rows); false on error.
  bool Run();
  void Reset();

  int64_t Int64(int column) const;
  std::string Text(int column) const;
  bool IsNull(int column) const;

 private:
  SqliteDatabase& _db;
  sqlite3_stmt* _statement = nullptr;
};

}  // namespace devserver
