#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/devserver/SecretHasher.h"
#include "tools/devserver/SqliteDatabase.h"
#include "tools/devserver/SqliteStatement.h"
#include "tools/devserver/UserState.h"

namespace devserver {

enum class PlatformKind { Google, GameCenter };

struct RankedUser {
  int64_t user_idx = 0;
  UserState state;
};

// The users table in <data>/devserver.sqlite3: one row per account with the hashes of its guest id
// and platform ids, its season and points (for the rankboard) and its state document; and the
// receipts table: the hash of every store receipt redeemed on this server, with its account. Every
// value reaches SQL through bound parameters of fixed statements. One store is one connection, for
// one thread at a time.
class UserStore {
 public:
  // nullptr, with an error line, when the database cannot be opened or its schema made.
  static std::unique_ptr<UserStore> Open(const std::string& dataDirectory);

  std::optional<int64_t> FindByUuid(std::string_view uuid);
  std::optional<int64_t> FindByPlatform(PlatformKind kind, std::string_view id);
  // A new account holding `state`, owned by the guest id `uuid` (when no other account holds it)
  // and, when given, the platform id; its number, or nullopt on failure.
  std::optional<int64_t> Create(std::string_view uuid, const UserState& state,
                                std::optional<std::pair<PlatformKind, std::string_view>> platform);
  // Gives the platform id to `user`, taking it from any account that held it.
  bool LinkPlatform(int64_t user, PlatformKind kind, std::string_view id);

  // nullopt for an unknown user or a document that does not read (logged).
  std::optional<UserState> Load(int64_t user);
  bool Save(int64_t user, const UserState& state);

  // Users of a season by points (highest first, then by number), `limit` from `offset`.
  std::vector<RankedUser> RankPage(int season, int64_t offset, int limit);
  // One-based position of a user with these points in the season's board.
  int64_t RankOf(int64_t user, int season, int point);

  // The account that redeemed a store receipt (by its hash, see HashSecret); nullopt for none.
  std::optional<int64_t> ReceiptHolder(std::string_view receiptHash);
  // False when the receipt was redeemed already (or on failure).
  bool AddReceipt(std::string_view receiptHash, int64_t user, int64_t now);

  // The salted hash the store keeps for a secret (a store receipt, say).
  std::string HashSecret(std::string_view kind, std::string_view value) const {
    return _hasher.Hash(kind, value);
  }

  // One transaction per request: changes of a refused request are rolled back.
  bool Begin();
  bool Commit();
  void Rollback();

 private:
  UserStore(std::unique_ptr<SqliteDatabase> db, std::string salt);
  std::optional<int64_t> FindOne(SqliteStatement& statement, std::string_view hash);
  SqliteStatement& ClearPlatform(PlatformKind kind);
  SqliteStatement& SetPlatform(PlatformKind kind);

  std::unique_ptr<SqliteDatabase> _db;
  SecretHasher _hasher;
  SqliteStatement _findUuid;
  SqliteStatement _findGoogle;
  SqliteStatement _findGameCenter;
  SqliteStatement _insert;
  SqliteStatement _clearGoogle;
  SqliteStatement _clearGameCenter;
  SqliteStatement _setGoogle;
  SqliteStatement _setGameCenter;
  SqliteStatement _load;
  SqliteStatement _save;
  SqliteStatement _rankPage;
  SqliteStatement _rankOf;
  SqliteStatement _findReceipt;
  SqliteStatement _addReceipt;
};

}  // namespace devserver
