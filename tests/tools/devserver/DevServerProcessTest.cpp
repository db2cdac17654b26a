/*
 * Runs the devserver binary as a child process and checks it from the outside: the port line it
 * prints, its exit codes, and the purchases it keeps under parallel requests and after a SIGKILL.
 * The fixture gives each test a temporary directory of its own for the server's data. Tests about
 * arguments start a bare ChildProcess, while the purchase tests let testkit::DevServerProcess
 * start the server and talk to it through DevClient. Ruby balances read before and after show how
 * many receipts were paid out.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "tests/testkit/devserver/DevServerProcess.h"
#include "tests/tools/devserver/DevClient.h"

namespace devserver::test {
namespace {

constexpr int kOk = 0;
// The answer to a receipt that another account has already redeemed. The account that redeemed it
// gets kOk again when it resends it, without more rubies.
constexpr int kAlreadyReceived = 20;
// The 500-ruby pack with its 50 bonus, bought from the store.
constexpr const char* kRubyPack = "/shop/7";
// Balance changes are turned into purchase counts with this number, so it has to match what the
// server pays for the pack: 1100 rubies gained means two receipts counted.
constexpr int kRubyPackRubies = 550;

// A devserver child process with the given arguments.
std::unique_ptr<testkit::ChildProcess> ServerProcess(std::vector<std::string> args) {
  // The program path comes first, as argv[0], with the options behind it.
  args.insert(args.begin(), testkit::DevServerProcess::Binary());
  return std::make_unique<testkit::ChildProcess>(std::move(args));
}

// The program with both streams on the pipe, without blank lines (an empty line reads as the end).
int RunWithOutput(const std::string& args, std::string& output) {
  // Only the binary path is quoted here. The shell splits args itself, so a caller must quote a
  // path inside it, as the --data case below does.
  const std::string program = "'" + testkit::DevServerProcess::Binary() + "' " + args;
  // Catching the output in a variable first keeps $? as the program's own exit code; piped
  // straight into sed, the shell would report sed's. The printf puts back the last newline, which
  // $(...) strips.
  const std::string script =
      "out=$(" + program + " 2>&1); code=$?; printf '%s\\n' \"$out\" | sed '/^$/d'; exit $code";
  testkit::ChildProcess child({"/bin/sh", "-c", script});
  for (std::string line = child.ReadLine(std::chrono::seconds(10)); !line.empty();
       line = child.ReadLine(std::chrono::seconds(10))) {
    output += line + "\n";
  }
  return child.Wait();
}

// The receipt text is what tells purchases apart, so sending the same text twice is a repeat and
// not a second purchase.
Json Purchase(const std::string& receipt) {
  return Json{{"receipt", receipt}, {"os", "Linux"}};
}

// The code is checked before the data is touched, because a refusal has null data; -1 stands for a
// balance that could not be read.
int Rubies(DevClient& client) {
  const Envelope user = client.Get(client.UserPath());
  return user.Code() == kOk ? user.Data()["user_info"]["ruby"].get<int>() : -1;
}

class DevServerProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp and the test body does not run, but TearDown still does, with
    // _dir empty.
    if (!testkit::DevServerProcess::IsBuilt())
      GTEST_SKIP() << "no devserver binary at " << testkit::DevServerProcess::Binary();
    std::string pattern = (std::filesystem::temp_directory_path() / "devserver-process-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the writable buffer, and pattern
    // holds the real path afterwards. _dir is set only once the directory exists.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _dir = pattern;
  }
  void TearDown() override {
    if (!_dir.empty()) std::filesystem::remove_all(_dir);
  }
  std::string _dir;
};

TEST_F(DevServerProcess, PrintsItsEphemeralPortServesAndStopsOnSigterm) {
  // Port 0 lets the system choose a free port, so runs side by side do not collide. The printed
  // line is then how the test learns the number.
  auto server = ServerProcess({"--port", "0", "--data", _dir + "/data", "--seed", "1"});
  ASSERT_TRUE(server->Started());
  const std::string line = server->ReadLine();
  const std::string prefix = "devserver listening on 127.0.0.1:";
  // With position 0, rfind looks only at the start of the line, which makes this a starts-with
  // test.
  ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
  const int port = std::stoi(line.substr(prefix.size()));
  ASSERT_GT(port, 0);
  DevClient client(port);
  EXPECT_EQ(client.SignIn("process-device").Code(), 0);
  EXPECT_EQ(client.Get(client.UserPath()).Code(), 0);
  EXPECT_EQ(server->Stop(SIGTERM), 0);
}

TEST_F(DevServerProcess, BadArgumentsExitWithUsage) {
  // One case each for a missing --data, a port above 65535 and an unknown option.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--port", "0"}, std::vector<std::string>{"--data", _dir, "--port", "70000"},
        std::vector<std::string>{"--data", _dir, "--colour", "red"}}) {
    auto server = ServerProcess(args);
    ASSERT_TRUE(server->Started());
    EXPECT_EQ(server->Wait(), 2) << args.back();
  }
  // These options are well formed but name a settings file that does not exist, which exits with 1
  // and not with the 2 of wrong usage.
  auto missingSettings = ServerProcess({"--port", "0", "--data", _dir, "--settings", _dir + "/none.json"});
  EXPECT_EQ(missingSettings->Wait(), 1);

  std::string help;
  EXPECT_EQ(RunWithOutput("--help", help), 0);
  for (const char* option :
       {"--port", "--data", "--settings", "--content", "--host", "--seed", "--tutorial-done"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option << " in " << help;
  }
  std::string bad;
  EXPECT_EQ(RunWithOutput("--data '" + _dir + "' --colour red", bad), 2);
  EXPECT_NE(bad.find("--colour"), std::string::npos) << bad;
  EXPECT_NE(bad.find("--tutorial-done"), std::string::npos) << "the usage follows: " << bad;
}

// Eight connections of one account buy at once, each with receipts of its own and one they all send;
// two accounts race for one more receipt.
TEST_F(DevServerProcess, ConcurrentPurchasesOfOneAccountAllCountOnce) {
  testkit::DevServerProcess server(_dir, {"--seed", "1"});
  ASSERT_GT(server.Port(), 0);
  DevClient owner(server.Port());
  ASSERT_EQ(owner.SignIn("buyer").Code(), kOk);
  DevClient rival(server.Port());
  ASSERT_EQ(rival.SignIn("rival").Code(), kOk);
  const int ownerBefore = Rubies(owner);
  const int rivalBefore = Rubies(rival);

  constexpr int kThreads = 8;
  constexpr int kOwnReceipts = 8;
  std::atomic<int> failures = 0;
  std::atomic<int> contestedWins = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      DevClient client(server.Port());
      // The threads share one session because a new sign-in of the same account would end the
      // previous one and the other threads would be refused.
      client.ShareSession(owner);
      for (int i = 0; i < kOwnReceipts; ++i) {
        // The comparison binds tighter than +=, so each line adds 1 for a wrong code and 0
        // otherwise.
        failures += client
                        .Post(client.UserPath(kRubyPack),
                              Purchase("own-" + std::to_string(t) + "-" + std::to_string(i)))
                        .Code() != kOk;
        // Sent 64 times in all, eight times by each of eight threads. It must be answered with kOk
        // each time but paid once.
        failures += client.Post(client.UserPath(kRubyPack), Purchase("shared")).Code() != kOk;
        failures += client.Get(client.UserPath()).Code() != kOk;
      }
      DevClient rivalClient(server.Port());
      rivalClient.ShareSession(rival);
      // Even threads buy as the owner and odd ones as the rival, four each. The winner's own
      // repeats also get kOk, so contestedWins can reach 4 and only its lower bound is checked.
      DevClient& contender = t % 2 == 0 ? client : rivalClient;
      const int code = contender.Post(contender.UserPath(kRubyPack), Purchase("contested")).Code();
      contestedWins += code == kOk;
      failures += code != kOk && code != kAlreadyReceived;
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, 0);
  const int ownerGot = Rubies(owner) - ownerBefore;
  const int rivalGot = Rubies(rival) - rivalBefore;
  // 64 own receipts, the shared one and the contested one make 66 payments, or 36300 rubies. Which
  // account gets the contested one is left open, so only the sum is fixed.
  EXPECT_EQ(ownerGot + rivalGot, (kThreads * kOwnReceipts + 1 + 1) * kRubyPackRubies);
  // The contested receipt is the rival's only purchase, so its gain is nothing or exactly one
  // pack.
  EXPECT_TRUE(rivalGot == 0 || rivalGot == kRubyPackRubies) << rivalGot;
  EXPECT_GE(contestedWins, 1);
}

// Purchases are acknowledged while the server is killed in the middle of its writes; the next server
// on the same data has every acknowledged one, once.
TEST_F(DevServerProcess, AKillMidWritesLosesNothingAcknowledged) {
  int userIdx = 0;
  int before = 0;
  std::set<std::string> acknowledged;
  int sent = 0;
  {
    testkit::DevServerProcess server(_dir, {"--seed", "1"});
    ASSERT_GT(server.Port(), 0);
    DevClient owner(server.Port());
    ASSERT_EQ(owner.SignIn("survivor").Code(), kOk);
    userIdx = static_cast<int>(owner.UserIdx());
    before = Rubies(owner);
    std::mutex mutex;
    std::atomic<bool> stop = false;
    std::atomic<int> attempts = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
      threads.emplace_back([&, t] {
        DevClient client(server.Port());
        client.ShareSession(owner);
        for (int i = 0; !stop; ++i) {
          const std::string receipt = "kill-" + std::to_string(t) + "-" + std::to_string(i);
          // Counted before the request goes out, so a purchase that was stored but whose reply was
          // lost in the kill still falls under the upper bound below.
          ++attempts;
          if (client.Post(client.UserPath(kRubyPack), Purchase(receipt)).Code() == kOk) {
            std::lock_guard lock(mutex);
            acknowledged.insert(receipt);
          }
        }
      });
    }
    // Polls until 40 purchases are acknowledged. The lock is released at the end of each turn so
    // that the writers can add theirs.
    while (true) {
      std::lock_guard lock(mutex);
      if (acknowledged.size() >= 40) break;
    }
    // The kill comes before stop is set, so the writers are still sending. A process ended by a
    // signal is reported as 128 plus its number, here 137.
    EXPECT_EQ(server.Stop(SIGKILL), 128 + SIGKILL);
    stop = true;
    // The threads use locals of this block by reference, so they must end before it does. After
    // the joins, acknowledged can be read without the lock.
    for (std::thread& thread : threads) thread.join();
    sent = attempts;
  }
  testkit::DevServerProcess again(_dir, {"--seed", "1"});
  ASSERT_GT(again.Port(), 0) << "the database must open after the kill";
  DevClient owner(again.Port());
  ASSERT_EQ(owner.SignIn("survivor").Code(), kOk);
  ASSERT_EQ(owner.UserIdx(), userIdx);
  const int after = Rubies(owner);
  // Unacknowledged purchases may or may not have been stored, so the balance is bounded from both
  // sides: with 40 acknowledged of 44 sent, the gain lies between 22000 and 24200.
  EXPECT_GE(after, before + static_cast<int>(acknowledged.size()) * kRubyPackRubies);
  EXPECT_LE(after, before + sent * kRubyPackRubies);
  for (const std::string& receipt : acknowledged) {
    // Resending gives kOk either way, so the unchanged balance afterwards is what proves that the
    // receipts were stored along with their rubies.
    EXPECT_EQ(owner.Post(owner.UserPath(kRubyPack), Purchase(receipt)).Code(), kOk) << receipt;
  }
  EXPECT_EQ(Rubies(owner), after) << "every acknowledged receipt was kept as redeemed";
}

}  // namespace
}  // namespace devserver::test
