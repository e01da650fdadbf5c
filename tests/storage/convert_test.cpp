/*
 * Holds the conversion helpers to known reference values and to round trips. It goes from the bare
 * parts, MD5 and AES in CBC mode, to the encrypted text format built on AES and Base64, whose
 * default key and vector come from a settings asset. Bad input is expected to throw, not to give
 * back partial data.
 */
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/asset_files.h"
#include "storage/convert/convert_util.h"
#include "support/engine_test.h"

namespace {

using namespace Jorvu::ConvertUtil;
using ConvertTest = EngineTest;

// Reads two digits per byte, so "6bc1" becomes the bytes 0x6b and 0xc1.
std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (size_t at = 0; at < hex.size(); at += 2) {
    bytes += static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16));
  }
  return bytes;
}

TEST_F(ConvertTest, Md5MatchesRfc1321) {
  EXPECT_EQ(MD5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(MD5Sum("a"), "0cc175b9c0f1b6a831c399e269772661");
  std::istringstream stream("..message digest");
  // Hashing starts at the stream's current position, so the two dots are left out.
  stream.seekg(2);
  EXPECT_EQ(MD5(stream), "f96b697d7cb7938d525a2f31aaf161d0");
  // The number is the digest's first four bytes read as a little-endian signed int: d4 1d 8c d9 is
  // 0xd98c1dd4, or -645128748.
  EXPECT_EQ(MD5HashToInt(""), -645'128'748);
  EXPECT_EQ(MD5HashToInt("abc"), -1'739'587'184);
}

TEST_F(ConvertTest, AesMatchesTheCbcVectorsOfNistSp80038a) {
  const std::string plain =
      FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
  const char* cases[][2] = {{"2b7e151628aed2a6abf7158809cf4f3c",
                             "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"},
                            {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
                             "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"}};
  for (const auto& row : cases) {
    const AesCipher aes = CreateAES(FromHex(row[0]), FromHex("000102030405060708090a0b0c0d0e0f"));
    const std::string cipher = aes.Encrypt(plain);
    // The 32 bytes fill two blocks exactly, so padding adds a third. The published vectors have no
    // padding, hence the comparison of the first 32 bytes.
    EXPECT_EQ(cipher.size(), 48u);
    EXPECT_EQ(cipher.substr(0, 32), FromHex(row[1]));
    EXPECT_EQ(aes.Decrypt(cipher), plain);
  }
}

TEST_F(ConvertTest, EncryptedTextsCarryAFreshVectorUnlessGivenOne) {
  // Starts at three UTF-8 bytes and grows to 59, passing several 16-byte block boundaries.
  for (std::string text = "새"; text.size() < 60; text += "?") {
    const std::string safe = EncryptData(text);
    // The 16-byte vector takes 24 Base64 characters and is followed by the separator. What comes
    // after a second separator is ignored.
    EXPECT_EQ(safe.find('|'), 24u);
    EXPECT_EQ(safe.find_first_of("+/="), std::string::npos);
    EXPECT_NE(safe, EncryptData(text));
    EXPECT_EQ(DecryptData(safe + "|ignored"), text);
  }
  const std::string fixed = EncryptData("5", JORVU_AES_IV(), false);
  // A single block without a stored vector, so decrypting needs the same vector passed in.
  EXPECT_EQ(fixed.size(), 24u);
  EXPECT_EQ(DecryptData(fixed, JORVU_AES_IV(), false), "5");
  EXPECT_EQ(EncryptData("") + DecryptData(""), "");

  // The first text has no vector part. YQ== holds too little for a vector or a cipher block, and *
  // is outside the Base64 alphabet.
  for (const std::string& damaged : {fixed, "YQ==|" + fixed, fixed + "|YQ==", fixed + "|*"}) {
    EXPECT_THROW(DecryptData(damaged), std::invalid_argument) << damaged;
  }
  EXPECT_THROW(Encrypt("a", "short key"), std::invalid_argument);
}

TEST_F(ConvertTest, TheKeyIsASetting) {
  const std::string key(32, 'k');
  OverrideAsset("settings/StorageSettings.json", R"({"aesKey": ")" + key + R"("})");
  EXPECT_EQ(Decrypt(EncryptData("wren"), key), "wren");
  // The settings have been read by now, so a second override needs a fresh start.
  Restart();
  OverrideAsset("settings/StorageSettings.json", R"({"aesIv": "short"})");
  EXPECT_THROW(JORVU_AES_IV(), engine::AssetError);
}

TEST_F(ConvertTest, Base64InBothForms) {
  const char* cases[][3] = {{"", "", ""},
                            {"a", "YQ==", "YQ,,"},
                            {"fo", "Zm8=", "Zm8,"},
                            {"~~~", "fn5+", "fn5-"},
                            {"???", "Pz8/", "Pz8_"}};
  for (const auto& row : cases) {
    for (const bool safe : {false, true}) {
      // The flag picks the column: 1 for standard Base64, 2 for the form that replaces +, / and =.
      EXPECT_EQ(StringToBase64(row[0], safe), row[1 + safe]);
      EXPECT_EQ(Base64ToString(row[1 + safe], safe), row[0]);
    }
  }
  // In order: missing padding, too much padding, data after the padding, a character of the other
  // form, and a foreign character.
  for (const char* malformed : {"YQ", "Y===", "YQ==YQ==", "fn5-", "Y*Q="}) {
    EXPECT_THROW(Base64ToString(malformed, false), std::invalid_argument) << malformed;
  }
  // The stray 0xff and the cut-off two-byte sequence each become one U+FFFD.
  EXPECT_EQ(Base64ToString(StringToBase64("a\xff새\xec\x83")), "a\uFFFD새\uFFFD");
  EXPECT_EQ(Base64ToString(JsonToBase64({{"a", 1}})), R"({"a":1})");
}

TEST_F(ConvertTest, NicksOfLongAndShortIds) {
  // A nick joins the first three and the last four characters. In a short id they overlap, so
  // "abcd" gives abc and abcd.
  EXPECT_EQ(CreateNick("1234567890"), "User#1237890");
  EXPECT_EQ(CreateNick("abcd"), "User#abcabcd");
  EXPECT_EQ(CreateNick(""), "User#");
}

}  // namespace
