/*
 * Moves receipt hashes from the user documents into table rows, all in one transaction. Run stops
 * early when the marker in meta exists; otherwise it collects the documents, has Move rewrite each
 * one and adds the marker just before the commit. Marker and moved data therefore land together or
 * not at all, and a failed run can be repeated.
 */
#include "tools/devserver/ReceiptMigration.h"

#include <vector>

#include "platform/json/JsonText.h"
#include "tools/devserver/ServerLog.h"
#include "tools/devserver/SqliteDatabase.h"
#include "tools/devserver/SqliteStatement.h"

namespace devserver {
namespace {

using platform::json::Json;
using platform::json::JsonText;

constexpr const char* kDoneKey = "receipts_in_table";

// Only the marker's presence counts; its value is not looked at.
bool Done(SqliteDatabase& db) {
  SqliteStatement read(db, "SELECT value FROM meta WHERE key = ?1");
  return read.Bind(1, kDoneKey).Next() == SqliteStatement::Step::Row;
}

struct OldRow {
  int64_t user = 0;
  Json document;
};

std::vector<OldRow> RowsWithReceipts(SqliteDatabase& db) {
  std::vector<OldRow> rows;
  // The text search is a rough filter that can also hit "receipts" elsewhere in a document; Move
  // checks the real place. The ascending order decides who keeps a shared hash, since the first
  // insert wins.
  SqliteStatement read(
      db,
      R"sql(SELECT user_idx, state FROM users WHERE instr(state, '"receipts"') > 0 ORDER BY user_idx)sql");
  while (read.Next() == SqliteStatement::Step::Row) {
    auto document = JsonText::Parse(read.Text(1));
    if (document && document->is_object()) rows.push_back({read.Int64(0), std::move(*document)});
  }
  return rows;
}

bool Move(SqliteDatabase& db, OldRow& row) {
  Json* inventory = row.document.contains("inventory") ? &row.document["inventory"] : nullptr;
  // True here means there is nothing to move, not a failure.
  if (inventory == nullptr || !inventory->is_object() || !inventory->contains("receipts")) return true;
  SqliteStatement insert(db,
                         "INSERT OR IGNORE INTO receipts (hash, user_idx, redeemed_at) VALUES (?1, ?2, 0)");
  for (const Json& hash : (*inventory)["receipts"]) {
    if (!hash.is_string()) continue;
    // One prepared statement serves all hashes, so it must be reset before new values are bound.
    insert.Reset();
    if (!insert.Bind(1, hash.get<std::string>()).Bind(2, row.user).Run()) return false;
  }
  inventory->erase("receipts");
  SqliteStatement update(db, "UPDATE users SET state = ?1 WHERE user_idx = ?2");
  return update.Bind(1, JsonText::Dump(row.document)).Bind(2, row.user).Run();
}

}  // namespace

bool ReceiptMigration::Run(SqliteDatabase& db) {
  if (Done(db)) return true;
  if (!db.Execute("BEGIN IMMEDIATE")) return false;
  // All rows are read before the first update, so users is not changed while the query is still
  // stepping through it.
  std::vector<OldRow> rows = RowsWithReceipts(db);
  bool ok = true;
  // After the first failure the remaining rows are skipped and the rollback below undoes the
  // earlier ones.
  for (OldRow& row : rows) ok = ok && Move(db, row);
  SqliteStatement mark(db, "INSERT INTO meta (key, value) VALUES (?1, '1')");
  ok = ok && mark.Bind(1, kDoneKey).Run() && db.Execute("COMMIT");
  if (!ok) {
    db.Execute("ROLLBACK");
    ServerLog::Error("database: cannot move the redeemed receipts into their table");
    return false;
  }
  if (!rows.empty())
    ServerLog::Info("database: moved the receipts of " + std::to_string(rows.size()) +
                    " accounts into their table");
  return true;
}

}  // namespace devserver
