#pragma once

namespace devserver {

class SqliteDatabase;

// Older servers kept each account's redeemed receipts (their hashes) inside its state document,
// under "inventory"."receipts". Moves them into the receipts table and out of the documents, once
// per database; a receipt two accounts held stays with the lower account number.
struct ReceiptMigration {
  // False, with an error line, when the database could not be brought up to date.
  static bool Run(SqliteDatabase& db);
};

}  // namespace devserver
