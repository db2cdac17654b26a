#include "tests/testkit/http/TestCertificates.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace testkit {

std::optional<TestCertificates> TestCertificates::Mint() {
  char pattern[] = "/tmp/vorrak-tls-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return std::nullopt;
  // From here on the object owns the folder, so a failed command below also removes it on return.
  TestCertificates certificates{std::string(pattern)};
  const std::string& dir = certificates._dir;
  // The temporary stream closes at the end of the statement, so the file is complete before
  // openssl reads it. Clients that connect by address look for it in subjectAltName.
  std::ofstream(dir + "/server.ext") << "subjectAltName=IP:127.0.0.1\n"
                                     << "basicConstraints=CA:FALSE\n"
                                     << "extendedKeyUsage=serverAuth\n";
  const std::string key = " -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes";
  // The order matters: first the authority, then the server's key and signing request, then the
  // signature, which reads files from both earlier steps.
  const std::string commands[] = {
      "openssl req -x509" + key + " -keyout " + dir + "/ca.key -out " + dir +
          "/ca.pem -days 2 -subj /CN=vorrak-test-ca -addext basicConstraints=critical,CA:TRUE"
          " -addext keyUsage=critical,keyCertSign",
      "openssl req" + key + " -keyout " + dir + "/server.key -out " + dir + "/server.csr -subj /CN=127.0.0.1",
      "openssl x509 -req -in " + dir + "/server.csr -CA " + dir + "/ca.pem -CAkey " + dir +
          "/ca.key -CAcreateserial -days 2 -extfile " + dir + "/server.ext -out " + dir + "/server.pem",
  };
  for (const auto& command : commands) {
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) return std::nullopt;
  }
  return certificates;
}

TestCertificates::TestCertificates(TestCertificates&& other) noexcept : _dir(std::move(other._dir)) {
  // A moved-from string may keep its text, and the source's destructor would then delete the
  // folder that now belongs to this object.
  other._dir.clear();
}

TestCertificates::~TestCertificates() {
  if (_dir.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(_dir, ignored);
}

}  // namespace testkit
