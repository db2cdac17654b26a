#include <csignal>
#include <iostream>

#include "apps/vorrak/ClientApp.h"
#include "apps/vorrak/ClientCommandLine.h"
#include "platform/settings/ServerType.h"

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);  // a dropped connection must not end the client
  // VORRAK_SERVER_TYPE picks a development server; the flag wins over it, and LIVE stays the default.
  ClientCommandLine::Result parsed = ClientCommandLine::Parse(
      std::vector<std::string>(argv + 1, argv + argc), platform::settings::ServerTypeFromEnvironment());
  if (!parsed.options) {
    (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.output << std::flush;
    return parsed.exitCode;
  }
  return ClientApp(std::move(*parsed.options)).Run();
}
