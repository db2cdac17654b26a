#include "tools/devserver/SecretHasher.h"

#include <openssl/evp.h>

#include "tools/devserver/RandomToken.h"

namespace devserver {

std::string SecretHasher::Hash(std::string_view kind, std::string_view value) const {
  std::string input = _salt;
  input += ':';
  input += kind;
  input += ':';
  input += value;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(input.data(), input.size(), digest, &size, EVP_sha256(), nullptr) != 1) return {};
  return RandomToken::Hex(std::string_view(reinterpret_cast<const char*>(digest), size));
}

}  // namespace devserver
