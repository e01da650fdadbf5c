/*
 * Converts data between plain, digested, encrypted and Base64 forms, with OpenSSL doing the
 * cryptography. Encrypt passes the text through AesCipher and then Base64; Decrypt takes these
 * steps backwards and repairs the result as UTF-8. Both need the same key, the same iv or none,
 * and the same safeBase64. Digests and cipher texts are raw bytes that may contain zeros, so
 * lengths are taken from the strings and not from a terminator.
 */
#include "storage/convert/convert_util.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <istream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/text/string_util.h"
#include "core/text/utf8.h"
#include "storage/convert/storage_settings.h"

namespace Jorvu::ConvertUtil {
namespace {

constexpr size_t kBlockSize = 16;
// Paired by position with the characters below, so both must keep the same length and order.
constexpr std::string_view kUnsafeCharacters = "+/=";
constexpr std::string_view kSafeCharacters = "-_,";

unsigned char* Bytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }
const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

std::string Translate(std::string_view text, std::string_view from, std::string_view to) {
  std::string result(text);
  for (char& character : result) {
    if (const size_t at = from.find(character); at != std::string_view::npos) character = to[at];
  }
  return result;
}

std::string Digest(std::string_view data) {
  std::string digest(16, '\0');
  if (!EVP_Digest(data.data(), data.size(), Bytes(digest), nullptr, EVP_md5(), nullptr)) {
    throw std::runtime_error("MD5 is not available.");
  }
  return digest;
}

std::string RandomIv() {
  std::string iv(kBlockSize, '\0');
  // The block starts out as zeros, so at least one draw is made; a draw that contains a zero byte
  // is thrown away whole.
  while (iv.find('\0') != std::string::npos) {
    if (RAND_bytes(Bytes(iv), kBlockSize) != 1) throw std::runtime_error("No secure randomness.");
  }
  return iv;
}

const EVP_CIPHER* CipherFor(const AesCipher& aes) {
  // OpenSSL gets the key and the vector as bare pointers without lengths, so a short string would
  // be read past its end. Both sizes are therefore checked here, before the cipher starts.
  if (aes.iv.size() != kBlockSize) throw std::invalid_argument("An AES vector has 16 bytes.");
  switch (aes.key.size()) {
    case 16: return EVP_aes_128_cbc();
    case 24: return EVP_aes_192_cbc();
    case 32: return EVP_aes_256_cbc();
    default: throw std::invalid_argument("An AES key has 16, 24 or 32 bytes.");
  }
}

std::string RunCipher(const AesCipher& aes, std::string_view input, bool encrypt) {
  const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context(EVP_CIPHER_CTX_new(),
                                                                           EVP_CIPHER_CTX_free);
  // Padding adds 1 to 16 bytes, so 5 bytes become 16 and 16 become 32; one extra block is enough
  // for either direction.
  std::string output(input.size() + kBlockSize, '\0');
  int body = 0;
  int tail = 0;
  // The calls depend on this order. The final one writes the padding when encrypting; when
  // decrypting it checks and removes it, and fails on a length that is not a multiple of 16.
  if (!EVP_CipherInit_ex(context.get(), CipherFor(aes), nullptr, Bytes(aes.key), Bytes(aes.iv),
                         encrypt) ||
      !EVP_CipherUpdate(context.get(), Bytes(output), &body, Bytes(input),
                        static_cast<int>(input.size())) ||
      !EVP_CipherFinal_ex(context.get(), Bytes(output) + body, &tail)) {
    throw std::invalid_argument("The cipher text is damaged, or the key is not its own.");
  }
  output.resize(body + tail);
  return output;
}

}  // namespace

const std::string& JORVU_AES_KEY() { return StorageSettings::instance().aesKey; }
const std::string& JORVU_AES_IV() { return StorageSettings::instance().aesIv; }

std::string MD5(std::string_view data) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string text;
  // The byte is unsigned so that the shift gives an index from 0 to 15: 0xa7 becomes "a7".
  for (const unsigned char byte : Digest(data)) text += {kDigits[byte >> 4], kDigits[byte & 15]};
  return text;
}

// Reads the rest of the stream into memory and leaves it at its end.
std::string MD5(std::istream& data) {
  return MD5(std::string(std::istreambuf_iterator<char>(data), {}));
}

int MD5HashToInt(std::string_view input) { return ReadInt32(Digest(input)); }

std::string Int32Bytes(int32_t value) {
  std::string bytes;
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(value >> shift);
  return bytes;
}

int32_t ReadInt32(std::string_view bytes) {
  uint32_t bits = 0;
  // Starts at the highest byte: 04 03 02 01 gives 0x01020304. The cast to uint8_t prevents sign
  // extension, at() throws std::out_of_range below four bytes, and bytes after the fourth are
  // ignored.
  for (int i = 3; i >= 0; --i) bits = bits << 8 | static_cast<uint8_t>(bytes.at(i));
  return static_cast<int32_t>(bits);
}

std::string AesCipher::Encrypt(std::string_view bytes) const {
  return RunCipher(*this, bytes, true);
}

std::string AesCipher::Decrypt(std::string_view bytes) const {
  return RunCipher(*this, bytes, false);
}

// Sizes are not checked here but on the first use of the cipher.
AesCipher CreateAES(std::string_view key, std::string_view iv) {
  return {std::string(key), std::string(iv)};
}

std::string Encrypt(std::string_view data, std::string_view key, std::string_view iv,
                    bool safeBase64) {
  if (data.empty()) return {};
  const AesCipher aes = CreateAES(key, iv.empty() ? RandomIv() : std::string(iv));
  // Tests the argument, since aes.iv is filled by now. With a random vector, 5 bytes of data
  // become 49 characters: 24 for the vector, the "|" and 24 for the cipher text.
  const std::string prefix = iv.empty() ? StringToBase64(aes.iv, safeBase64) + "|" : "";
  return prefix + StringToBase64(aes.Encrypt(data), safeBase64);
}

std::string Decrypt(std::string_view data, std::string_view key, std::string_view iv,
                    bool safeBase64) {
  if (data.empty()) return {};
  AesCipher aes = CreateAES(key, iv);
  std::string cipherText(data);
  // "|" belongs to neither Base64 alphabet, so the split is unambiguous. If an iv is given for a
  // text that carries its own, the "|" stays in and Base64ToBytes throws.
  if (iv.empty()) {
    const std::vector<std::string> pieces = StringUtil::Split(data, '|');
    if (pieces.size() < 2) throw std::invalid_argument("The cipher text carries no vector.");
    aes.iv = Base64ToBytes(pieces[0], safeBase64);
    cipherText = pieces[1];
  }
  return Utf8::Repair(aes.Decrypt(Base64ToBytes(cipherText, safeBase64)));
}

// Without an iv a random one is used, not JORVU_AES_IV.
std::string EncryptData(std::string_view data, std::string_view iv, bool safeBase64) {
  return Encrypt(data, JORVU_AES_KEY(), iv, safeBase64);
}

std::string DecryptData(std::string_view data, std::string_view iv, bool safeBase64) {
  return Decrypt(data, JORVU_AES_KEY(), iv, safeBase64);
}

std::string StringToBase64(std::string_view data, bool safeBase64) {
  // Every three bytes, or part of three, take four characters, and EVP_EncodeBlock adds a
  // terminating zero: 4 bytes need 8 + 1. The resize drops that zero.
  std::string text((data.size() + 2) / 3 * 4 + 1, '\0');
  text.resize(EVP_EncodeBlock(Bytes(text), Bytes(data), static_cast<int>(data.size())));
  return safeBase64 ? Base64ToWebSafeBase64(text) : text;
}

std::string Base64ToBytes(std::string_view data, bool safeBase64) {
  std::string text =
      safeBase64 ? Translate(data, kSafeCharacters, kUnsafeCharacters) : std::string(data);
  std::erase_if(text, [](char c) { return kBlanks.find(c) != std::string_view::npos; });
  // OpenSSL takes padding anywhere as zero bits, and drops some stray characters at the end.
  const size_t digits = std::min(
      text.size(),
      text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"));
  const std::string_view padding = std::string_view(text).substr(digits);
  // Only an empty rest, "=" or "==" may follow the digits.
  if (text.size() % 4 != 0 || !std::string_view("==").starts_with(padding)) {
    throw std::invalid_argument("The text is not Base64.");
  }
  std::string bytes(text.size() / 4 * 3, '\0');
  EVP_DecodeBlock(Bytes(bytes), Bytes(text), static_cast<int>(text.size()));
  // The decoder turns padding into zero bytes, which are cut off here: "TQ==" decodes to three
  // bytes, of which only "M" stays.
  bytes.resize(bytes.size() - padding.size());
  return bytes;
}

std::string Base64ToString(std::string_view data, bool safeBase64) {
  return Utf8::Repair(Base64ToBytes(data, safeBase64));
}

std::string StringToWebSafeBase64(std::string_view data) { return StringToBase64(data, true); }

std::string Base64ToWebSafeBase64(std::string_view data) {
  return Translate(data, kUnsafeCharacters, kSafeCharacters);
}

// dump throws nlohmann's type_error if a string in the JSON is not valid UTF-8.
std::string JsonToBase64(const nlohmann::json& dictionary) {
  return StringToWebSafeBase64(dictionary.dump());
}

std::string CreateNick(std::string_view pid) {
  // Keeps the subtraction below from wrapping around. From 4 to 6 characters the two parts
  // overlap: "abcd" gives "User#abcabcd".
  if (pid.size() < 4) return "User#" + std::string(pid);
  return "User#" + std::string(pid.substr(0, 3)) + std::string(pid.substr(pid.size() - 4));
}

}  // namespace Jorvu::ConvertUtil
