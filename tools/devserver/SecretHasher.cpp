/*
 * Joins salt, kind and value into one hashed text; with another salt, stored hashes no longer
 * match.
 */
#include "tools/devserver/SecretHasher.h"

#include "platform/crypto/Sha256.h"

namespace devserver {

std::string SecretHasher::Hash(std::string_view kind, std::string_view value) const {
  std::string input = _salt;
  input += ':';
  input += kind;
  input += ':';
  input += value;
  return platform::crypto::Sha256::Hex(input);
}

}  // namespace devserver
