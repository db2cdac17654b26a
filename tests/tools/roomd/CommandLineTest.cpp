/*
 * Tests the command line of roomd at two levels: the parser called in-process with string streams,
 * and the built program run through a shell. Both hold to the same contract. A usable line yields
 * options; otherwise the outcome carries an exit code, 0 for help and 2 for a refused line, and
 * the usage is printed. The process test repeats only one case of each kind, to show that the
 * program passes the parser's result on.
 */
#include "tools/roomd/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "tests/testkit/core/ChildProcess.h"

namespace roomd {
namespace {

struct Parsed {
  CommandLine::Outcome outcome;
  std::string out;
  std::string err;
};

Parsed Parse(std::vector<std::string_view> args) {
  std::ostringstream out, err;
  CommandLine::Outcome outcome = CommandLine::Parse(args, out, err);
  return Parsed{outcome, out.str(), err.str()};
}

TEST(CommandLineTest, ReadsEveryOption) {
  auto parsed = Parse({"--port", "5055", "--host", "0.0.0.0", "--max-clients", "64", "--timeout-ms", "800",
                       "--hello-timeout-ms", "2000"});
  ASSERT_TRUE(parsed.outcome.options) << parsed.err;
  const ServerOptions& options = *parsed.outcome.options;
  EXPECT_EQ(options.port, 5055);
  EXPECT_EQ(options.host, "0.0.0.0");
  EXPECT_EQ(options.maxClients, 64u);
  // The single --timeout-ms value sets both ends of the range.
  EXPECT_EQ(options.timeouts.minimumMs, 800u);
  EXPECT_EQ(options.timeouts.maximumMs, 800u);
  EXPECT_EQ(options.helloTimeoutMs, 2000u);

  auto defaults = Parse({"--port", "0"});
  ASSERT_TRUE(defaults.outcome.options);
  EXPECT_EQ(defaults.outcome.options->host, "127.0.0.1");  // loopback unless told otherwise
  EXPECT_EQ(defaults.outcome.options->maxClients, 1024u);
  EXPECT_EQ(defaults.outcome.options->helloTimeoutMs, 5000u);
  EXPECT_EQ(defaults.outcome.options->timeouts.maximumMs, 0u);
}

// Port is required, and a number must be used up to its last character, which "12ab" fails. 65536
// is one above the largest 16-bit port. The client and timeout rows carry a valid port, so that
// only the value under test can cause the refusal.
TEST(CommandLineTest, RefusesWhatItCannotUseWithTheUsage) {
  const std::vector<std::vector<std::string_view>> bad = {
      {},
      {"--host", "127.0.0.1"},
      {"--port"},
      {"--port", "65536"},
      {"--port", "-1"},
      {"--port", "12ab"},
      {"--port", "1", "--max-clients", "0"},
      {"--port", "1", "--max-clients", "5000"},
      {"--port", "1", "--timeout-ms", "10"},
      {"--port", "1", "--hello-timeout-ms", "0"},
      {"--port", "1", "--verbose", "yes"},
  };
  for (const auto& args : bad) {
    Parsed parsed = Parse(args);
    EXPECT_FALSE(parsed.outcome.options) << testing::PrintToString(args);
    EXPECT_EQ(parsed.outcome.exitCode, 2) << testing::PrintToString(args);
    EXPECT_NE(parsed.err.find("--max-clients"), std::string::npos) << parsed.err;  // the usage
  }
}

TEST(CommandLineTest, HelpPrintsTheUsageAndSucceeds) {
  // Help needs no port, and its text goes to the output stream rather than the error stream.
  Parsed parsed = Parse({"--help"});
  EXPECT_FALSE(parsed.outcome.options);
  EXPECT_EQ(parsed.outcome.exitCode, 0);
  for (const char* option : {"--port", "--host", "--max-clients", "--timeout-ms", "--hello-timeout-ms"}) {
    EXPECT_NE(parsed.out.find(option), std::string::npos) << option;
  }
}

// The program itself, as scripts run it: both streams on the pipe, without blank lines (an empty
// line reads as the end).
int RunRoomd(const std::string& args, std::string& output) {
  const std::string program = "'" + testkit::ChildProcess::BuiltProgram("tools/roomd/roomd") + "' " + args;
  // The exit code is saved straight after the command, because the printf and sed pipeline would
  // replace it. The quotes around the path keep it one word, while the arguments stay unquoted so
  // that the shell splits them.
  const std::string script =
      "out=$(" + program + " 2>&1); code=$?; printf '%s\\n' \"$out\" | sed '/^$/d'; exit $code";
  testkit::ChildProcess roomd({"/bin/sh", "-c", script});
  for (std::string line = roomd.ReadLine(std::chrono::seconds(10)); !line.empty();
       line = roomd.ReadLine(std::chrono::seconds(10))) {
    output += line + "\n";
  }
  // Waits only after the output has been read to its end, then returns the exit code the script
  // passed on.
  return roomd.Wait();
}

TEST(CommandLineTest, TheProgramAnswersHelpAndABadOption) {
  std::string help;
  EXPECT_EQ(RunRoomd("--help", help), 0);
  EXPECT_NE(help.find("--hello-timeout-ms"), std::string::npos) << help;
  std::string bad;
  EXPECT_EQ(RunRoomd("--port 0 --colour red", bad), 2);
  EXPECT_NE(bad.find("--colour"), std::string::npos) << bad;
  EXPECT_NE(bad.find("--max-clients"), std::string::npos) << bad;
}

}  // namespace
}  // namespace roomd
