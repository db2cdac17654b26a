/*
 * Runs a server inside the test process and gives the tests a way into its stored data. SetUp
 * makes a temporary folder, StartServer binds the server and runs it on a thread of its own, and
 * TearDown stops it before deleting the folder. A test calls StartServer itself, after any change
 * to the content tables.
 */
#include "tests/tools/devserver/DevServerFixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "tools/devserver/DevServerOptions.h"
#include "tools/devserver/UserStore.h"

namespace devserver::test {

void DevServerFixture::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "devserver-test-XXXXXX").string();
  // mkdtemp writes the final name over the X's in place, so it needs the string's own buffer.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  _root = pattern;
  _dataDir = _root + "/data";
  _contentDir = DevServerOptions::DefaultContentDirectory();
}

void DevServerFixture::TearDown() {
  StopServer();
  std::error_code error;
  std::filesystem::remove_all(_root, error);
}

void DevServerFixture::StartServer(bool tutorialDone) {
  DevServerConfig config;
  config.contentDirectory = _contentDir;
  config.dataDirectory = _dataDir;
  config.encoderKey = DevClient::kKey;
  config.encoderIv = DevClient::kIv;
  config.tutorialDone = tutorialDone;
  config.seed = 7;
  _server = DevServer::Create(config, _clock);
  ASSERT_NE(_server, nullptr);
  // Port 0 lets the system pick a free one. Binding comes before the thread starts, so NewClient
  // can already read the right _port.
  const auto port = _server->Bind("127.0.0.1", 0);
  ASSERT_TRUE(port.has_value());
  _port = *port;
  _thread = std::thread([server = _server.get()] { server->Run(); });
}

void DevServerFixture::StopServer() {
  if (!_server) return;
  // Stop makes Run return, the join waits for that, and only then may the server the thread points
  // to be destroyed.
  _server->Stop();
  if (_thread.joinable()) _thread.join();
  _server.reset();
}

// The data folder survives, but the port is chosen anew, so clients made earlier still point to
// the old one.
void DevServerFixture::RestartServer(bool tutorialDone) {
  StopServer();
  StartServer(tutorialDone);
}

std::string DevServerFixture::CopyContent() {
  const std::string copy = _root + "/content";
  std::filesystem::copy(_contentDir, copy, std::filesystem::copy_options::recursive);
  _contentDir = copy;
  return copy;
}

void DevServerFixture::WriteContent(const std::string& name, const std::string& text) {
  std::ofstream(_contentDir + "/" + name, std::ios::binary | std::ios::trunc) << text;
}

void DevServerFixture::EditUser(int64_t userIdx, const std::function<void(UserState&)>& edit) {
  auto store = UserStore::Open(_dataDir);
  ASSERT_NE(store, nullptr);
  auto state = store->Load(userIdx);
  ASSERT_TRUE(state.has_value());
  edit(*state);
  ASSERT_TRUE(store->Save(userIdx, *state));
}

UserState DevServerFixture::LoadUser(int64_t userIdx) {
  auto store = UserStore::Open(_dataDir);
  EXPECT_NE(store, nullptr);
  auto state = store ? store->Load(userIdx) : std::nullopt;
  EXPECT_TRUE(state.has_value());
  return state.value_or(UserState{});
}

}  // namespace devserver::test
