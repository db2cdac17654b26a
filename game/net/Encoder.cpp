/*
 * Encrypts and decrypts request text by handing it to AesCbc. The one-argument forms fetch key and
 * IV from NetSettings and pass them to the three-argument forms, which use whatever the caller
 * supplies.
 */
#include "game/net/Encoder.h"

#include "game/net/NetSettings.h"
#include "platform/crypto/AesCbc.h"

using platform::crypto::AesCbc;

std::string Encoder::AES_encrypt(std::string_view data) {
  return AES_encrypt(data, encoderKey(), encoderIv());
}

std::string Encoder::AES_decrypt(std::string_view data) {
  return AES_decrypt(data, encoderKey(), encoderIv());
}

std::string Encoder::AES_encrypt(std::string_view data, std::string_view key, std::string_view iv) {
  return AesCbc::EncryptToBase64(data, key, iv);
}

std::string Encoder::AES_decrypt(std::string_view data, std::string_view key, std::string_view iv) {
  return AesCbc::DecryptFromBase64(data, key, iv);
}

// Looked up on each call and not kept here, so a change of settings applies to the next text.
std::string_view Encoder::encoderKey() {
  const auto* settings = NetSettings::Get();
  return settings ? std::string_view(settings->EncoderKey()) : std::string_view();
}

std::string_view Encoder::encoderIv() {
  const auto* settings = NetSettings::Get();
  return settings ? std::string_view(settings->EncoderIv()) : std::string_view();
}
