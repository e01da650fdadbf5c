#pragma once

#include <cstdint>
#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

// Digests, encryption and Base64 of texts. Byte strings are held in std::string. The web-safe form
// of Base64 writes "+", "/" and "=" as "-", "_" and ",". Bad keys and damaged input throw
// std::invalid_argument.
namespace Jorvu::ConvertUtil {

// The built-in key and initialisation vector, from StorageSettings.
const std::string& JORVU_AES_KEY();
const std::string& JORVU_AES_IV();

// 32 lower-case hexadecimal digits.
std::string MD5(std::string_view data);
// Of the rest of the stream.
std::string MD5(std::istream& data);
inline std::string MD5Sum(std::string_view data) { return MD5(data); }
// The digest's first four bytes, little-endian.
int MD5HashToInt(std::string_view input);

// Four bytes, little-endian on every machine.
std::string Int32Bytes(int32_t value);
int32_t ReadInt32(std::string_view bytes);

// AES in CBC mode with PKCS7 padding; the key's length picks AES-128, AES-192 or AES-256.
struct AesCipher {
  std::string Encrypt(std::string_view bytes) const;
  std::string Decrypt(std::string_view bytes) const;

  std::string key;
  std::string iv;
};
AesCipher CreateAES(std::string_view key, std::string_view iv);

// Base64 of the cipher bytes. Without an iv a random one is made, and travels in front of them,
// followed by "|". The empty text stays empty both ways.
std::string Encrypt(std::string_view data, std::string_view key, std::string_view iv = {},
                    bool safeBase64 = true);
std::string Decrypt(std::string_view data, std::string_view key, std::string_view iv = {},
                    bool safeBase64 = true);
// The same under the built-in key.
std::string EncryptData(std::string_view data, std::string_view iv = {}, bool safeBase64 = true);
std::string DecryptData(std::string_view data, std::string_view iv = {}, bool safeBase64 = true);

std::string StringToBase64(std::string_view data, bool safeBase64 = true);
// Bytes that are not UTF-8 become U+FFFD; Base64ToBytes keeps them.
std::string Base64ToString(std::string_view data, bool safeBase64 = true);
std::string Base64ToBytes(std::string_view data, bool safeBase64 = false);
std::string StringToWebSafeBase64(std::string_view data);
std::string Base64ToWebSafeBase64(std::string_view data);
std::string JsonToBase64(const nlohmann::json& dictionary);

// "User#", the id's first three and its last four characters; an id shorter than that is used
// whole.
std::string CreateNick(std::string_view pid);

constexpr float ConvertSpeedH2M(float kmsSpeed) { return kmsSpeed * 4 / 120; }
constexpr float ConvertSpeedM2H(float blockSpeed) { return blockSpeed * 120 * 0.25f; }

}  // namespace Jorvu::ConvertUtil
