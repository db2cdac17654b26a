#pragma once

#include <optional>
#include <string>

namespace testkit {

// A throwaway certificate authority and a server certificate it signed for 127.0.0.1, minted with
// the openssl command into a fresh folder. Clients trust the server only when given CaFile().
class TestCertificates {
 public:
  // nullopt (with the command's output on stderr) when openssl is missing or fails.
  static std::optional<TestCertificates> Mint();
  ~TestCertificates();
  TestCertificates(TestCertificates&& other) noexcept;
  TestCertificates(const TestCertificates&) = delete;
  TestCertificates& operator=(const TestCertificates&) = delete;
  TestCertificates& operator=(TestCertificates&&) = delete;

  std::string CaFile() const { return _dir + "/ca.pem"; }
  std::string CertificateFile() const { return _dir + "/server.pem"; }
  std::string PrivateKeyFile() const { return _dir + "/server.key"; }

 private:
  explicit TestCertificates(std::string dir) : _dir(std::move(dir)) {}
  std::string _dir;
};

}  // namespace testkit
