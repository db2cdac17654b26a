/*
 * Tests the server's limits and what it stores: body size, receipts that count once for the whole
 * server, the move of receipts from account rows to their table, and reads that leave the database
 * alone. Requests go through DevClient, and the results are checked in the replies, in the log and
 * in the SQLite file itself. Tests that read or edit table rows stop the server first.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/tools/devserver/DevServerFixture.h"
#include "tools/devserver/SqliteDatabase.h"
#include "tools/devserver/SqliteStatement.h"
#include "tools/devserver/UserStore.h"

namespace devserver::test {
namespace {

constexpr int kOk = 0;
constexpr int kBadRequest = 1;
constexpr int kAlreadyReceived = 20;
// The 500-ruby pack with its 50 bonus, bought from the store.
constexpr const char* kRubyPack = "/shop/7";
constexpr int kRubyPackRubies = 550;

Json Purchase(const std::string& receipt) {
  return Json{{"receipt", receipt}, {"os", "Linux"}};
}

class DevServerLimits : public DevServerFixture {
 protected:
  // The base SetUp comes first because StartServer needs the folders it sets.
  void SetUp() override {
    DevServerFixture::SetUp();
    StartServer();
  }

  // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
  // return a client.
  std::unique_ptr<DevClient> SignedIn(const std::string& uuid) {
    auto client = NewClient();
    EXPECT_EQ(client->SignIn(uuid).Code(), kOk);
    return client;
  }

  int Rubies(DevClient& client) {
    return client.Get(client.UserPath()).Data()["user_info"]["ruby"].get<int>();
  }

  std::string Database() const { return _dataDir + "/devserver.sqlite3"; }
};

TEST_F(DevServerLimits, BodiesUpToTheEnvelopeLimitAreServedAndLongerOnesGetCodeOne) {
  auto client = SignedIn("device");
  const int before = Rubies(*client);
  // A store receipt near its 16 KB limit; the form body is far over the HTTP library's 8 KiB.
  const Envelope bought = client->Post(client->UserPath(kRubyPack), Purchase(std::string(15000, 'r')));
  EXPECT_EQ(bought.status, 200);
  EXPECT_EQ(bought.Code(), kOk);
  EXPECT_EQ(Rubies(*client), before + kRubyPackRubies);
  EXPECT_EQ(client->Post(client->UserPath(kRubyPack), Purchase(std::string(5800, 's'))).Code(), kOk);

  // The capture starts after the accepted purchases, so the counts below cover just the two
  // refusals.
  engine::LogCapture log;
  // 70 KB is 71680 bytes, a little over the limit of 65536, and 2 MB is far over it. Both must get
  // a normal HTTP 200 with code 1 in the envelope, not a dropped connection.
  for (size_t size : {size_t{70} * 1024, size_t{2} * 1024 * 1024}) {
    const Envelope refused = client->PostRaw(client->UserPath(kRubyPack), "a=" + std::string(size, 'x'));
    EXPECT_EQ(refused.status, 200) << size;
    EXPECT_EQ(refused.Code(), kBadRequest) << size;
  }
  EXPECT_EQ(log.Count("refused a body over 65536 bytes for /user/{user_idx}/shop/{shop_idx}"), 2);
  EXPECT_EQ(log.Count("POST /user/{user_idx}/shop/{shop_idx} code 1"), 2);
  EXPECT_EQ(client->Get(client->UserPath()).Code(), kOk) << "still serving";
}

TEST_F(DevServerLimits, AReceiptIsRedeemedOnceOnTheWholeServer) {
  auto alice = SignedIn("alice");
  auto bob = SignedIn("bob");
  const int aliceBefore = Rubies(*alice);
  const int bobBefore = Rubies(*bob);
  ASSERT_EQ(alice->Post(alice->UserPath(kRubyPack), Purchase("shared-receipt")).Code(), kOk);
  EXPECT_EQ(bob->Post(bob->UserPath(kRubyPack), Purchase("shared-receipt")).Code(), kAlreadyReceived);
  // The retry is answered with success but pays nothing: the balance below has grown by 550, not
  // 1100.
  EXPECT_EQ(alice->Post(alice->UserPath(kRubyPack), Purchase("shared-receipt")).Code(), kOk)
      << "a retried purchase is answered again";
  EXPECT_EQ(Rubies(*alice), aliceBefore + kRubyPackRubies);
  EXPECT_EQ(Rubies(*bob), bobBefore);

  // The receipt is kept in its own table, not in the account's row.
  StopServer();
  // The hash is made by a store opened on the same data folder, so it can be compared with what
  // the server saved there.
  const std::string hash = UserStore::Open(_dataDir)->HashSecret("receipt", "shared-receipt");
  auto db = SqliteDatabase::Open(Database());
  SqliteStatement row(*db, "SELECT state FROM users WHERE user_idx = ?1");
  ASSERT_EQ(row.Bind(1, alice->UserIdx()).Next(), SqliteStatement::Step::Row);
  EXPECT_EQ(row.Text(0).find(hash), std::string::npos);
  SqliteStatement receipt(*db, "SELECT user_idx FROM receipts WHERE hash = ?1");
  ASSERT_EQ(receipt.Bind(1, hash).Next(), SqliteStatement::Step::Row);
  EXPECT_EQ(receipt.Int64(0), alice->UserIdx());
}

TEST_F(DevServerLimits, ReceiptsInTheRowsOfAnOlderDatabaseMoveToTheirTable) {
  auto alice = SignedIn("alice");
  auto bob = SignedIn("bob");
  StopServer();
  const std::string hash = UserStore::Open(_dataDir)->HashSecret("receipt", "old-receipt");
  {
    // What an older server wrote: the hashes inside the account's state, no migration done.
    auto db = SqliteDatabase::Open(Database());
    // Deleting the marker along with the rows makes the next start treat the database as not yet
    // moved.
    ASSERT_TRUE(db->Execute("DELETE FROM receipts; DELETE FROM meta WHERE key = 'receipts_in_table'"));
    SqliteStatement edit(*db,
                         "UPDATE users SET state = json_set(state, '$.inventory.receipts', json_array(?1)) "
                         "WHERE user_idx = ?2");
    // The block ends here so that the statement and its connection are closed before the server
    // opens the file again.
    ASSERT_TRUE(edit.Bind(1, hash).Bind(2, alice->UserIdx()).Run());
  }
  StartServer();
  // The restart changed the port, so both need new clients. The same uuid leads back to the same
  // account.
  alice = SignedIn("alice");
  bob = SignedIn("bob");
  const int aliceBefore = Rubies(*alice);
  EXPECT_EQ(alice->Post(alice->UserPath(kRubyPack), Purchase("old-receipt")).Code(), kOk);
  EXPECT_EQ(Rubies(*alice), aliceBefore) << "already redeemed before the upgrade";
  EXPECT_EQ(bob->Post(bob->UserPath(kRubyPack), Purchase("old-receipt")).Code(), kAlreadyReceived);
  StopServer();
  auto db = SqliteDatabase::Open(Database());
  SqliteStatement row(*db, "SELECT state FROM users WHERE user_idx = ?1");
  ASSERT_EQ(row.Bind(1, alice->UserIdx()).Next(), SqliteStatement::Step::Row);
  // The whole key must be gone from the state, not just emptied.
  EXPECT_EQ(row.Text(0).find("receipts"), std::string::npos);
}

// SQLite's data_version, read on a connection of the test's own, moves when another connection
// commits.
class ChangeWatch {
 public:
  // _last is declared after _db and _version, and must stay so: members are initialized in
  // declaration order, and Read already uses the statement.
  explicit ChangeWatch(const std::string& path)
      : _db(SqliteDatabase::Open(path)), _version(*_db, "PRAGMA data_version"), _last(Read()) {}
  // Compares with the previous call, not with the start, so each call begins a new period of
  // watching.
  bool Changed() {
    const int64_t now = Read();
    const bool changed = now != _last;
    _last = now;
    return changed;
  }

 private:
  int64_t Read() {
    _version.Reset();
    const int64_t value = _version.Next() == SqliteStatement::Step::Row ? _version.Int64(0) : -1;
    // Resetting after the read ends the statement, so this connection holds no read open while the
    // server writes.
    _version.Reset();
    return value;
  }
  std::unique_ptr<SqliteDatabase> _db;
  SqliteStatement _version;
  int64_t _last;
};

TEST_F(DevServerLimits, AReadWritesOnlyWhenTheUserChanged) {
  auto client = SignedIn("reader");
  ASSERT_EQ(client->Get(client->UserPath()).Code(), kOk);  // the day's first load counts attendance
  // Created after the first load, so the attendance written by that load does not count as a
  // change.
  ChangeWatch watch(Database());
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(client->Get(client->UserPath()).Code(), kOk);
    ASSERT_EQ(client->Get("/config/" + std::to_string(client->UserIdx())).Code(), kOk);
    EXPECT_FALSE(watch.Changed()) << "read " << i;
  }
  // The first load of the new day has to write the reset, and the second finds nothing left to
  // change.
  _clock.Advance(24 * 3600);  // a new day resets the daily counters
  ASSERT_EQ(client->Get(client->UserPath()).Code(), kOk);
  EXPECT_TRUE(watch.Changed());
  ASSERT_EQ(client->Get(client->UserPath()).Code(), kOk);
  EXPECT_FALSE(watch.Changed());
}

}  // namespace
}  // namespace devserver::test
