#pragma once

#include <string>
#include <string_view>

// The body cipher of the game server: AES-256-CBC with PKCS#7 padding, carried as standard Base64.
// The key and IV are the UTF-8 bytes of the texts `encoderKey` (32 characters) and `encoderIv`
// (16 characters), deployment settings that the server shares.
class Encoder {
 public:
  // With the settings' key and IV; the empty text when there are no settings.
  static std::string AES_encrypt(std::string_view data);
  // The empty text on any failure (not Base64, not whole blocks, bad padding); never fails outward.
  static std::string AES_decrypt(std::string_view data);

  static std::string AES_encrypt(std::string_view data, std::string_view key, std::string_view iv);
  static std::string AES_decrypt(std::string_view data, std::string_view key, std::string_view iv);

 private:
  static std::string_view encoderKey();
  static std::string_view encoderIv();
};
