/*
 * Checks what the devserver keeps in its SQLite file: that accounts survive a restart, that ids
 * and receipts cannot be found in it as plain text, and that a damaged user state is refused. The
 * tests write through client requests, then restart the server, read the raw file or change a row
 * directly, and look at what the server makes of it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "tests/tools/devserver/DevServerFixture.h"
#include "tools/devserver/SqliteDatabase.h"
#include "tools/devserver/SqliteStatement.h"

namespace devserver::test {
namespace {

class DevServerStorage : public DevServerFixture {
 protected:
  void SetUp() override {
    DevServerFixture::SetUp();
    StartServer();
  }

  // Leaves the server stopped, so a test that goes on with requests must call StartServer again.
  // The raw bytes are returned rather than query results, so a search covers everything in the
  // file.
  std::string DatabaseBytes() {
    StopServer();  // so the write-ahead log is folded into the file
    std::stringstream bytes;
    for (const char* suffix : {"", "-wal"}) {
      std::ifstream file(_dataDir + "/devserver.sqlite3" + suffix, std::ios::binary);
      // A missing -wal file adds nothing and sets the stream's fail bit. That would block later
      // writes, so the main file has to come first; str() still returns what was read.
      bytes << file.rdbuf();
    }
    return bytes.str();
  }
};

TEST_F(DevServerStorage, UsersSurviveARestart) {
  auto client = NewClient();
  ASSERT_EQ(client->SignIn("persistent-device").Code(), 0);
  const int64_t user = client->UserIdx();
  ASSERT_EQ(client->Post(client->UserPath("/change_nickname"), Json{{"nickname", "Keeper"}}).Code(), 0);
  ASSERT_EQ(client->Post(client->UserPath("/tutorial")).Code(), 0);

  RestartServer();
  auto again = NewClient();
  EXPECT_EQ(again->Get("/user/" + std::to_string(user)).Code(), 2) << "sessions do not outlive the server";
  ASSERT_EQ(again->SignIn("persistent-device").Code(), 0);
  EXPECT_EQ(again->UserIdx(), user);
  // The new client sent only its guest id, so the restarted server can know these values only from
  // the database.
  const Json state = again->Get(again->UserPath()).Data();
  EXPECT_EQ(state["user_info"]["nickname"], "Keeper");
  EXPECT_EQ(state["user_tutorial"]["tutorial_step"], 1);
  EXPECT_EQ(state["user_booties"]["booty_1"], 1);
}

TEST_F(DevServerStorage, GuestAndPlatformIdsAreNotStoredInTheClear) {
  auto client = NewClient();
  ASSERT_EQ(client->SignIn("uuid-0123456789-visible").Code(), 0);
  ASSERT_EQ(
      client->Post(client->UserPath("/add_auth"), Json{{"gamecenter_id", "G:platform-id-visible"}}).Code(),
      0);
  ASSERT_EQ(
      client->Post(client->UserPath("/shop/6"), Json{{"receipt", "receipt-visible"}, {"os", "iOS"}}).Code(),
      0);
  const std::string bytes = DatabaseBytes();
  // Without this, an empty read would pass all the searches below.
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.find("uuid-0123456789-visible"), std::string::npos);
  EXPECT_EQ(bytes.find("platform-id-visible"), std::string::npos);
  EXPECT_EQ(bytes.find("receipt-visible"), std::string::npos);
  // The hashes still find the account.
  StartServer();
  auto platform = NewClient();
  // The uuid is a new one, so only the platform id can lead back to the first account.
  ASSERT_EQ(platform
                ->SignInWith(Json{{"gamecenter_id", "G:platform-id-visible"},
                                  {"version", "1.0.0"},
                                  {"uuid", "another-device"},
                                  {"device_os", "iOS"},
                                  {"device_model", "phone"},
                                  {"device_name", "p"}})
                .Code(),
            0);
  EXPECT_EQ(platform->UserIdx(), client->UserIdx());
}

TEST_F(DevServerStorage, ADamagedStateIsRefusedNotTrusted) {
  auto client = NewClient();
  ASSERT_EQ(client->SignIn("device").Code(), 0);
  {
    // A second connection to the database while the server runs. The block closes it before the
    // next request.
    auto db = SqliteDatabase::Open(_dataDir + "/devserver.sqlite3");
    ASSERT_NE(db, nullptr);
    // The text is valid JSON but profile has the wrong kind, so the failure comes from reading the
    // state, not from parsing.
    SqliteStatement damage(*db, "UPDATE users SET state = ?1 WHERE user_idx = ?2");
    ASSERT_TRUE(damage.Bind(1, std::string_view("{\"profile\": 5}")).Bind(2, client->UserIdx()).Run());
  }
  engine::LogCapture log;
  // The session is still live, yet the unreadable state is answered with code 2, the same as for a
  // client that is not signed in.
  EXPECT_EQ(client->Get(client->UserPath()).Code(), 2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "does not read"));
  EXPECT_EQ(NewClient()->SignIn("someone else").Code(), 0) << "the server carries on";
}

}  // namespace
}  // namespace devserver::test
