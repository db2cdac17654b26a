/*
 * Checks when the connection checker probes its page and what it logs. A local page that can be
 * switched between 200 and 503 stands for the network, and the helpers turn its request count into
 * game times and then into intervals. The checker is shared within a world, so each test makes its
 * own world.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "game/net/InternetChecker.h"
#include "game/net/NetSettings.h"
#include "tests/game/net/NetTestBed.h"
#include "tests/testkit/http/LocalHttpServer.h"

namespace {

using engine::LogCapture;

// A probe page whose reachability the test switches.
class ProbePage {
 public:
  ProbePage() {
    // Runs on a server thread while the test switches the page, hence the atomic flag.
    _http.Get("/probe", [this](const httplib::Request&, httplib::Response& response) {
      response.status = _up ? 200 : 503;
      response.set_content("ok", "text/plain");
    });
    EXPECT_TRUE(_http.Start());
  }
  std::string Url() const { return _http.BaseUrl() + "/probe"; }
  void SetUp(bool up) { _up = up; }
  size_t Probes() const { return _http.RequestCount(); }

 private:
  // Declared before the server so that it is destroyed after it; the handler reads the flag
  // through this.
  std::atomic<bool> _up{true};
  testkit::LocalHttpServer _http;
};

// Steps frames 1 ms apart until `count` more probes have arrived; returns the game times at which
// each was seen.
std::vector<double> ProbeTimes(testkit::SimulatedWorld& sim, const ProbePage& page, size_t count) {
  std::vector<double> times;
  // Only probes after this moment count, and two arriving within one frame give a single time.
  size_t seen = page.Probes();
  for (int frame = 0; frame < 4000 && times.size() < count; ++frame) {
    sim.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (page.Probes() > seen) {
      seen = page.Probes();
      times.push_back(sim.World().GetTime().ScaledTime());
    }
  }
  EXPECT_EQ(times.size(), count);
  return times;
}

void ExpectIntervals(const std::vector<double>& times, double period) {
  // Three times give two intervals; with a period of 5, each must lie between 5 and 6 seconds. The
  // extra second leaves room for the request itself and for the frame in which it is noticed.
  for (size_t i = 1; i < times.size(); ++i) {
    const double interval = times[i] - times[i - 1];
    EXPECT_GE(interval, period) << "probe " << i;
    EXPECT_LE(interval, period + 1.0) << "probe " << i;
  }
}

int Changes(const LogCapture& log, const char* to) {
  return log.Count(std::string("[[CheckConnection]] Connection change > ") + to);
}

TEST(InternetCheckerTest, LogsEachChangeAndProbesEveryFiveSecondsUpAndThreeDown) {
  ProbePage page;
  testkit::SimulatedWorld sim;
  NetSettings::Use(nettest::TestSettings({{"connectivity.probe_url", page.Url()}}));
  LogCapture log;
  InternetChecker* checker = InternetChecker::GetSharedInstance(std::nullopt);
  EXPECT_EQ(checker->GetGameObject().GetName(), "InternetChecker");
  EXPECT_TRUE(checker->GetGameObject().IsPersistent());

  ExpectIntervals(ProbeTimes(sim, page, 3), 5.0);
  EXPECT_TRUE(checker->IsConnected());
  EXPECT_EQ(Changes(log, "True"), 1);
  EXPECT_EQ(Changes(log, "False"), 0);

  page.SetUp(false);
  // The wait between the last good probe and the first failed one is not measured, since the list
  // starts with a probe seen after the switch. The four probes give three intervals, all within
  // the down state.
  ExpectIntervals(ProbeTimes(sim, page, 4), 3.0);
  EXPECT_FALSE(checker->IsConnected());
  EXPECT_EQ(Changes(log, "True"), 1);
  EXPECT_EQ(Changes(log, "False"), 1);
}

TEST(InternetCheckerTest, AnUnreachablePageAtStartLogsNothing) {
  ProbePage page;
  page.SetUp(false);
  testkit::SimulatedWorld sim;
  LogCapture log;
  InternetChecker::GetSharedInstance(page.Url());
  ProbeTimes(sim, page, 2);
  // The page was never reachable before, so a failed first probe is no change and gets no line.
  EXPECT_FALSE(log.Contains("[[CheckConnection]]"));
}

TEST(InternetCheckerTest, OnlyTheFirstCallChoosesTheProbeAddress) {
  {
    testkit::SimulatedWorld sim;
    InternetChecker* first = InternetChecker::GetSharedInstance("http://127.0.0.1:1/first");
    EXPECT_EQ(first->GetCheckURL(), "http://127.0.0.1:1/first");
    EXPECT_EQ(InternetChecker::GetSharedInstance("http://127.0.0.1:1/second"), first);
    EXPECT_EQ(first->GetCheckURL(), "http://127.0.0.1:1/first");
  }
  // The inner world is gone, and a new one chooses the address afresh, here from the settings
  // because no address is passed.
  testkit::SimulatedWorld other;
  NetSettings::Use(nettest::TestSettings({{"connectivity.probe_url", "http://127.0.0.1:1/"}}));
  EXPECT_EQ(InternetChecker::GetSharedInstance(std::nullopt)->GetCheckURL(), "http://127.0.0.1:1/");
}

}  // namespace
