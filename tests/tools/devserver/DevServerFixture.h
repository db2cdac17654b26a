#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "tests/tools/devserver/DevClient.h"
#include "tests/tools/devserver/ManualClock.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/UserState.h"

namespace devserver::test {

// A DEV server in this process on an ephemeral loopback port, with its own data folder, a clock the
// test moves (2024-03-01 10:00 UTC at start) and fixed dice.
class DevServerFixture : public ::testing::Test {
 protected:
  static constexpr int64_t kStart = 1709287200;

  void SetUp() override;
  void TearDown() override;

  void StartServer(bool tutorialDone = false);
  void StopServer();
  void RestartServer(bool tutorialDone = false);

  // A copy of the shipped tables in a folder of this test, for tests that change them; later starts
  // read it.
  std::string CopyContent();
  // Replaces a file of the copied tables.
  void WriteContent(const std::string& name, const std::string& text);

  std::unique_ptr<DevClient> NewClient() const { return std::make_unique<DevClient>(_port); }
  // Changes a stored user directly (through a second connection to the database).
  void EditUser(int64_t userIdx, const std::function<void(UserState&)>& edit);
  UserState LoadUser(int64_t userIdx);

  ManualClock _clock{kStart};
  std::string _root;
  std::string _dataDir;
  std::string _contentDir;
  int _port = 0;

 private:
  std::unique_ptr<DevServer> _server;
  std::thread _thread;
};

}  // namespace devserver::test
