#include <csignal>
#include <iostream>

#include "apps/vorrak/ClientApp.h"
#include "platform/settings/ServerType.h"

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);  // a dropped connection must not end the client
  std::string error;
  // VORRAK_SERVER_TYPE picks a development server; the flag wins over it, and LIVE stays the default.
  auto options = ClientOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error,
                                      platform::settings::ServerTypeFromEnvironment());
  if (!options) {
    std::cerr << error << "\n" << ClientOptions::Usage() << "\n";
    return 2;
  }
  return ClientApp(std::move(*options)).Run();
}
