// The DEV game server: devserver --port PORT --data DIR [--settings FILE] [--tutorial-done] ...
// Prints "devserver listening on HOST:PORT" as its first line of stdout; SIGINT or SIGTERM stops it.

#include <pthread.h>
#include <signal.h>

#include <iostream>
#include <random>
#include <thread>

#include "platform/settings/DeploymentSettings.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/DevServerCommandLine.h"
#include "tools/devserver/ServerLog.h"

namespace {

sigset_t StopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  return signals;
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = devserver::DevServerCommandLine::Parse(argc, argv, std::cout, std::cerr);
  if (!parsed.options) return parsed.exitCode;
  const auto& options = parsed.options;
  const auto settings = platform::settings::DeploymentSettings::Load(options->settingsPath);
  if (!settings) return 1;

  // Signals are taken by one waiting thread, so stopping never runs inside a signal handler.
  signal(SIGPIPE, SIG_IGN);
  const sigset_t signals = StopSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  devserver::DevServerConfig config;
  config.contentDirectory = options->contentDirectory;
  config.dataDirectory = options->dataDirectory;
  config.encoderKey = settings->EncoderKey();
  config.encoderIv = settings->EncoderIv();
  config.tutorialDone = options->tutorialDone;
  config.seed = options->seed.value_or(std::random_device{}());
  devserver::SystemClock clock;
  auto server = devserver::DevServer::Create(config, clock);
  if (!server) return 1;
  const auto port = server->Bind(options->host, options->port);
  if (!port) return 1;
  std::cout << "devserver listening on " << options->host << ":" << *port << std::endl;

  std::thread waiter([&server, &signals] {
    int received = 0;
    sigwait(&signals, &received);
    server->Stop();
  });
  server->Run();
  pthread_kill(waiter.native_handle(), SIGTERM);
  waiter.join();
  devserver::ServerLog::Info("stopped");
  return 0;
}
