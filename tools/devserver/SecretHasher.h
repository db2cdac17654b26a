#pragma once

#include <string>
#include <string_view>

namespace devserver {

// Guest ids, platform ids and store receipts are credentials: the store keeps only a salted
// SHA-256 of them, enough to find an account again, useless to sign in elsewhere.
class SecretHasher {
 public:
  explicit SecretHasher(std::string salt) : _salt(std::move(salt)) {}

  // Lower-case hex of SHA-256(salt ":" kind ":" value); the kind keeps equal ids of two kinds apart.
  std::string Hash(std::string_view kind, std::string_view value) const;

 private:
  std::string _salt;
};

}  // namespace devserver
