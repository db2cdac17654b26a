#include <csignal>
#include <iostream>

#include "apps/vorrak/ClientApp.h"

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);  // a dropped connection must not end the client
  std::string error;
  auto options = ClientOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << error << "\n" << ClientOptions::Usage() << "\n";
    return 2;
  }
  return ClientApp(std::move(*options)).Run();
}
