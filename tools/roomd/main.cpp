/*
 * Parses the command line, then services the relay server until SIGINT or SIGTERM. The handler
 * only sets an atomic flag, which the loop reads between rounds.
 */
#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "tools/roomd/CommandLine.h"
#include "tools/roomd/RoomServer.h"

namespace {

std::atomic<bool> stopRequested = false;

void RequestStop(int) {
  stopRequested = true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  roomd::CommandLine::Outcome parsed = roomd::CommandLine::Parse(args, std::cout, std::cerr);
  if (!parsed.options) return parsed.exitCode;
  const roomd::ServerOptions& options = *parsed.options;
  roomd::RoomServer server(options);
  if (!server.Start()) return 1;
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  // Other programs (the play tool, scripts) read the port from this line.
  std::printf("roomd listening on %s:%u\n", options.host.c_str(), static_cast<unsigned>(server.Port()));
  // Output to a pipe is normally block-buffered, so without this a waiting reader would not get
  // the line.
  std::fflush(stdout);
  while (!stopRequested) server.Service(50);
  engine::Log::Info("roomd", "shutting down");
  server.Shutdown();
  // Shutdown only starts the disconnects; ten rounds waiting up to 10 ms each give clients time to
  // acknowledge.
  for (int i = 0; i < 10; ++i) server.Service(10);
  return 0;
}
