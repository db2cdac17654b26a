/*
 * Wraps one prepared statement, used in the order bind, step, read columns, then Reset before the
 * next use. If preparing fails the handle stays null: Bind and Reset then do nothing and Next
 * returns Error, so a chain of calls fails at the step. The database is held by reference and must
 * outlive the statement.
 */
#include "tools/devserver/SqliteStatement.h"

#include <sqlite3.h>

#include "tools/devserver/ServerLog.h"
#include "tools/devserver/SqliteDatabase.h"

namespace devserver {

SqliteStatement::SqliteStatement(SqliteDatabase& db, const char* sql) : _db(db) {
  if (sqlite3_prepare_v2(db.Handle(), sql, -1, &_statement, nullptr) != SQLITE_OK) {
    ServerLog::Error("database: cannot prepare a statement: " + db.LastError());
    sqlite3_finalize(_statement);
    _statement = nullptr;
  }
}

SqliteStatement::~SqliteStatement() {
  sqlite3_finalize(_statement);
}

// Parameter indexes start at 1, while the column readers below count from 0.
SqliteStatement& SqliteStatement::Bind(int index, int64_t value) {
  if (_statement) sqlite3_bind_int64(_statement, index, value);
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
  if (_statement) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view may end after this call.
    sqlite3_bind_text64(_statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
  return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
  if (_statement) sqlite3_bind_null(_statement, index);
  return *this;
}

SqliteStatement::Step SqliteStatement::Next() {
  if (!_statement) return Step::Error;
  const int result = sqlite3_step(_statement);
  if (result == SQLITE_ROW) return Step::Row;
  if (result == SQLITE_DONE) return Step::Done;
  ServerLog::Error("database: " + _db.LastError());
  return Step::Error;
}

// Steps past any rows and discards them, so true means the statement ran to its end.
bool SqliteStatement::Run() {
  Step step = Next();
  while (step == Step::Row) step = Next();
  return step == Step::Done;
}

void SqliteStatement::Reset() {
  if (!_statement) return;
  sqlite3_reset(_statement);
  // Resetting alone keeps the old values bound; clearing them turns each parameter into NULL.
  sqlite3_clear_bindings(_statement);
}

// Columns may be read only after Next returned Row. SQL NULL reads as 0 here, so use IsNull to
// tell them apart.
int64_t SqliteStatement::Int64(int column) const {
  return sqlite3_column_int64(_statement, column);
}

std::string SqliteStatement::Text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
  // The size is asked for after the text, because fetching the text may convert the value and
  // change its length.
  const int size = sqlite3_column_bytes(_statement, column);
  return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

bool SqliteStatement::IsNull(int column) const {
  return sqlite3_column_type(_statement, column) == SQLITE_NULL;
}

}  // namespace devserver
