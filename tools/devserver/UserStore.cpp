/*
 * Keeps accounts and redeemed receipts in one SQLite file and turns each public call into a run of
 * a statement prepared once in the constructor. Open makes the schema and the salt first, because
 * the statements can only be prepared against existing tables and the hasher needs the salt. Ids
 * pass through the hasher before they reach a query, while states travel as JSON text through
 * UserStateCodec. The statements are shared between calls, so a method resets its statement before
 * binding and again after reading. Begin, Commit and Rollback let a caller group several calls on
 * the same connection.
 */
#include "tools/devserver/UserStore.h"

#include "platform/json/JsonText.h"
#include "tools/devserver/RandomToken.h"
#include "tools/devserver/ReceiptMigration.h"
#include "tools/devserver/ServerLog.h"
#include "tools/devserver/UserStateCodec.h"

namespace devserver {
namespace {

// WAL with normal syncing: a development server trades the last commit on power loss for speed.
constexpr const char* kSchema = R"sql(
PRAGMA journal_mode = WAL;
PRAGMA synchronous = NORMAL;
CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS users (
  user_idx INTEGER PRIMARY KEY AUTOINCREMENT,
  uuid_hash TEXT UNIQUE,
  google_hash TEXT UNIQUE,
  gamecenter_hash TEXT UNIQUE,
  season INTEGER NOT NULL DEFAULT 0,
  point INTEGER NOT NULL DEFAULT 0,
  state TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS users_rank ON users (season, point DESC, user_idx);
CREATE TABLE IF NOT EXISTS receipts (
  hash TEXT PRIMARY KEY,
  user_idx INTEGER NOT NULL,
  redeemed_at INTEGER NOT NULL) WITHOUT ROWID;
)sql";

// The result is handed to the hasher together with the id, so treat both strings as part of the
// stored data. Any kind other than Google falls to the second name, as in the other choices by
// kind below.
const char* KindName(PlatformKind kind) {
  return kind == PlatformKind::Google ? "google" : "gamecenter";
}

// The database's own salt, made once when the file is created.
std::optional<std::string> Salt(SqliteDatabase& db) {
  // An existing salt must be reused: under another one, ids hashed earlier would no longer match
  // their rows.
  SqliteStatement read(db, "SELECT value FROM meta WHERE key = 'salt'");
  if (read.Next() == SqliteStatement::Step::Row) return read.Text(0);
  const std::string salt = RandomToken::Make(16);
  // An empty token means no salt could be made, and it must not be stored, since later starts
  // would read it back as the real one.
  if (salt.empty()) return std::nullopt;
  SqliteStatement write(db, "INSERT INTO meta (key, value) VALUES ('salt', ?1)");
  if (!write.Bind(1, salt).Run()) return std::nullopt;
  return salt;
}

}  // namespace

std::unique_ptr<UserStore> UserStore::Open(const std::string& dataDirectory) {
  auto db = SqliteDatabase::Open(dataDirectory + "/devserver.sqlite3");
  // The order matters: the migration gets a database that already has its tables.
  if (!db || !db->Execute(kSchema) || !ReceiptMigration::Run(*db)) return nullptr;
  auto salt = Salt(*db);
  if (!salt) {
    ServerLog::Error("database: cannot make the salt");
    return nullptr;
  }
  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<UserStore> store(new UserStore(std::move(db), *salt));
  // A constructor cannot return a failure, so each prepared statement is checked here. A statement
  // added to the class belongs in this list too.
  for (const SqliteStatement* statement :
       {&store->_findUuid, &store->_findGoogle, &store->_findGameCenter, &store->_insert,
        &store->_clearGoogle, &store->_clearGameCenter, &store->_setGoogle, &store->_setGameCenter,
        &store->_load, &store->_save, &store->_rankPage, &store->_rankOf, &store->_findReceipt,
        &store->_addReceipt}) {
    if (!statement->Ok()) return nullptr;
  }
  return store;
}

// Members are initialised in the order the header declares them, so _db must stay declared before
// the statements that use it. It is then also destroyed after them, which keeps the connection
// open until the last statement is gone.
UserStore::UserStore(std::unique_ptr<SqliteDatabase> db, std::string salt)
    : _db(std::move(db)),
      _hasher(std::move(salt)),
      _findUuid(*_db, "SELECT user_idx FROM users WHERE uuid_hash = ?1"),
      _findGoogle(*_db, "SELECT user_idx FROM users WHERE google_hash = ?1"),
      _findGameCenter(*_db, "SELECT user_idx FROM users WHERE gamecenter_hash = ?1"),
      _insert(*_db,
              "INSERT INTO users (uuid_hash, google_hash, gamecenter_hash, season, point, state) "
              "VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
      _clearGoogle(*_db, "UPDATE users SET google_hash = NULL WHERE google_hash = ?1"),
      _clearGameCenter(*_db, "UPDATE users SET gamecenter_hash = NULL WHERE gamecenter_hash = ?1"),
      _setGoogle(*_db, "UPDATE users SET google_hash = ?1 WHERE user_idx = ?2"),
      _setGameCenter(*_db, "UPDATE users SET gamecenter_hash = ?1 WHERE user_idx = ?2"),
      _load(*_db, "SELECT state FROM users WHERE user_idx = ?1"),
      _save(*_db, "UPDATE users SET season = ?1, point = ?2, state = ?3 WHERE user_idx = ?4"),
      _rankPage(*_db,
                "SELECT user_idx, state FROM users WHERE season = ?1 ORDER BY point DESC, user_idx ASC "
                "LIMIT ?2 OFFSET ?3"),
      _rankOf(
          *_db,
          "SELECT COUNT(*) FROM users WHERE season = ?1 AND (point > ?2 OR (point = ?2 AND user_idx < ?3))"),
      _findReceipt(*_db, "SELECT user_idx FROM receipts WHERE hash = ?1"),
      _addReceipt(*_db, "INSERT INTO receipts (hash, user_idx, redeemed_at) VALUES (?1, ?2, ?3)") {}

// Runs a lookup with one hash parameter and one integer column. The number is copied out before
// the last Reset, which ends the read so that no half-stepped SELECT stays open on the connection.
std::optional<int64_t> UserStore::FindOne(SqliteStatement& statement, std::string_view hash) {
  statement.Reset();
  statement.Bind(1, hash);
  std::optional<int64_t> user;
  if (statement.Next() == SqliteStatement::Step::Row) user = statement.Int64(0);
  statement.Reset();
  return user;
}

std::optional<int64_t> UserStore::FindByUuid(std::string_view uuid) {
  return FindOne(_findUuid, _hasher.Hash("uuid", uuid));
}

std::optional<int64_t> UserStore::FindByPlatform(PlatformKind kind, std::string_view id) {
  return FindOne(kind == PlatformKind::Google ? _findGoogle : _findGameCenter,
                 _hasher.Hash(KindName(kind), id));
}

std::optional<int64_t> UserStore::Create(std::string_view uuid, const UserState& state,
                                         std::optional<std::pair<PlatformKind, std::string_view>> platform) {
  _insert.Reset();
  // A guest id that is empty or already held is stored as NULL, and the account is still created.
  // UNIQUE allows many NULLs but would refuse the whole row for a repeated hash.
  if (!uuid.empty() && !FindByUuid(uuid)) {
    _insert.Bind(1, _hasher.Hash("uuid", uuid));
  } else {
    _insert.BindNull(1);
  }
  // Both platform columns start as NULL and at most one is overwritten, parameter 2 or 3. Unlike
  // the guest id, a platform id held by another account is not looked up first: UNIQUE makes the
  // insert fail and the result is nullopt.
  _insert.BindNull(2).BindNull(3);
  if (platform) {
    _insert.Bind(platform->first == PlatformKind::Google ? 2 : 3,
                 _hasher.Hash(KindName(platform->first), platform->second));
  }
  const std::string document = platform::json::JsonText::Dump(UserStateCodec::ToJson(state));
  // Season and points are also inside the document. The separate columns let SQL filter and sort
  // by them, so they must be written together with it, here and in Save.
  _insert.Bind(4, int64_t{state.season_idx}).Bind(5, int64_t{state.point}).Bind(6, document);
  const bool ok = _insert.Run();
  _insert.Reset();
  if (!ok) return std::nullopt;
  // The connection remembers only its latest insert, so the number is read before any other insert
  // can run.
  return _db->LastInsertId();
}

SqliteStatement& UserStore::ClearPlatform(PlatformKind kind) {
  return kind == PlatformKind::Google ? _clearGoogle : _clearGameCenter;
}

SqliteStatement& UserStore::SetPlatform(PlatformKind kind) {
  return kind == PlatformKind::Google ? _setGoogle : _setGameCenter;
}

bool UserStore::LinkPlatform(int64_t user, PlatformKind kind, std::string_view id) {
  const std::string hash = _hasher.Hash(KindName(kind), id);
  SqliteStatement& clear = ClearPlatform(kind);
  SqliteStatement& set = SetPlatform(kind);
  clear.Reset();
  set.Reset();
  // Clearing comes first because UNIQUE refuses the hash while another account holds it. Run this
  // inside a transaction, so that a failed second update can be rolled back together with the
  // first.
  const bool ok = clear.Bind(1, hash).Run() && set.Bind(1, hash).Bind(2, user).Run();
  clear.Reset();
  set.Reset();
  return ok;
}

std::optional<UserState> UserStore::Load(int64_t user) {
  _load.Reset();
  _load.Bind(1, user);
  std::optional<UserState> state;
  // An unknown user gives no row and returns nullopt silently; only a row that does not read is
  // logged.
  if (_load.Next() == SqliteStatement::Step::Row) {
    const auto document = platform::json::JsonText::Parse(_load.Text(0));
    if (document) state = UserStateCodec::FromJson(*document);
    if (!state) ServerLog::Error("database: a user's stored state does not read");
  }
  _load.Reset();
  return state;
}

bool UserStore::Save(int64_t user, const UserState& state) {
  const std::string document = platform::json::JsonText::Dump(UserStateCodec::ToJson(state));
  _save.Reset();
  _save.Bind(1, int64_t{state.season_idx}).Bind(2, int64_t{state.point}).Bind(3, document).Bind(4, user);
  const bool ok = _save.Run();
  _save.Reset();
  return ok;
}

std::vector<RankedUser> UserStore::RankPage(int season, int64_t offset, int limit) {
  std::vector<RankedUser> users;
  _rankPage.Reset();
  _rankPage.Bind(1, int64_t{season}).Bind(2, int64_t{limit}).Bind(3, offset);
  while (_rankPage.Next() == SqliteStatement::Step::Row) {
    const auto document = platform::json::JsonText::Parse(_rankPage.Text(1));
    auto state = document ? UserStateCodec::FromJson(*document) : std::nullopt;
    // A row that does not read is left out but still uses up its place in LIMIT and OFFSET, so a
    // page shorter than `limit` does not prove that the board has ended.
    if (state) users.push_back({_rankPage.Int64(0), std::move(*state)});
  }
  _rankPage.Reset();
  return users;
}

// Counts the users ahead with the same tie rule as RankPage. With users 3, 1 and 2 at 50, 40 and
// 40 points, user 2 has user 3 ahead on points and user 1 on the lower number, so the rank is 3.
// Pass the points last saved: a stored row with more points than `point` would count the user as
// ahead of itself.
int64_t UserStore::RankOf(int64_t user, int season, int point) {
  _rankOf.Reset();
  _rankOf.Bind(1, int64_t{season}).Bind(2, int64_t{point}).Bind(3, user);
  int64_t ahead = 0;
  if (_rankOf.Next() == SqliteStatement::Step::Row) ahead = _rankOf.Int64(0);
  _rankOf.Reset();
  return ahead + 1;
}

// Takes the finished hash from HashSecret, unlike the Find methods, which hash for themselves.
std::optional<int64_t> UserStore::ReceiptHolder(std::string_view receiptHash) {
  return FindOne(_findReceipt, receiptHash);
}

bool UserStore::AddReceipt(std::string_view receiptHash, int64_t user, int64_t now) {
  _addReceipt.Reset();
  // The primary key on the hash refuses a second redemption. Inside a transaction the new row
  // disappears with a Rollback, and the receipt can then be redeemed again.
  const bool ok = _addReceipt.Bind(1, receiptHash).Bind(2, user).Bind(3, now).Run();
  _addReceipt.Reset();
  return ok;
}

bool UserStore::Begin() {
  // IMMEDIATE takes the write lock at the start, so a request does not read first and then fail to
  // get the lock at its first write. SQLite refuses a BEGIN inside an open transaction.
  return _db->Execute("BEGIN IMMEDIATE");
}
bool UserStore::Commit() {
  return _db->Execute("COMMIT");
}
void UserStore::Rollback() {
  _db->Execute("ROLLBACK");
}

}  // namespace devserver
