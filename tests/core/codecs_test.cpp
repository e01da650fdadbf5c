/*
 * Holds the byte-to-text codecs to known texts, round trips and refusals. ExpectCodes compares
 * with a fixed text in both directions, while ExpectRoundTrips needs no expected text and so
 * covers alphabets and block sizes for which none is written down. The rest covers the choice of
 * block size, the rejection of malformed texts, oversized data and unusable alphabets, and the
 * conversion between strings and bytes.
 */
#include "core/codecs/any_radix.h"
#include "core/codecs/fixed_radix.h"
#include "engine/base/random.h"
#include "support/engine_test.h"

namespace Jorvu::BaseEncoding {
namespace {

using CodecsTest = EngineTest;
using StringGenerator::GetAlphabet;

void ExpectCodes(const Base& codec, const Bytes& data, const std::string& text) {
  EXPECT_EQ(codec.Encode(data), text);
  EXPECT_EQ(codec.Decode(text), data) << text;
}

Bytes BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

void ExpectRoundTrips(const Base& codec) {
  // A fixed seed, so a failure repeats with the same bytes.
  engine::Rng rng(7);
  for (size_t length = 0; length < 35; ++length) {
    Bytes random(length);
    for (uint8_t& byte : random) byte = static_cast<uint8_t>(rng.Next());
    // All zeros would lose bytes in a codec that drops leading zeros, and all 255 gives the
    // largest value of each block.
    for (const Bytes& data : {random, Bytes(length, 0), Bytes(length, 255)}) {
      ASSERT_EQ(codec.Decode(codec.Encode(data)), data) << "radix " << codec.CharsCount();
    }
  }
}

TEST_F(CodecsTest, MatchRfc4648) {
  const char* base32[] = {
      "", "MY======", "MZXQ====", "MZXW6===", "MZXW6YQ=", "MZXW6YTB", "MZXW6YTBOI======"};
  const char* base64[] = {"", "Zg==", "Zm8=", "Zm9v", "Zm9vYg==", "Zm9vYmE=", "Zm9vYmFy"};
  for (size_t length = 0; length <= 6; ++length) {
    // The braces build a view of the first length letters, so the tables go from "" to "foobar"
    // and meet every size of the last group.
    ExpectCodes(Base32(), BytesOf({"foobar", length}), base32[length]);
    ExpectCodes(Base64(), BytesOf({"foobar", length}), base64[length]);
  }
}

TEST_F(CodecsTest, MatchPythonsBase64Module) {
  // In the Base85 text of five zero bytes, the full group of four shortens to "z" and the single
  // byte left over is written out as "!!".
  const struct {
    Bytes data;
    const char *base32, *base64, *ascii85;
  } cases[] = {{{255, 255, 255, 255}, "777777Y=", "/////w==", "s8W-!"},
               {{0, 0, 0, 0, 0}, "AAAAAAAA", "AAAAAAA=", "z!!"},
               {{255, 255, 255}, "77776===", "////", "s8W*"},
               {{215, 165, 109, 60, 252, 249, 164, 77, 199, 22, 105, 26, 161, 184},
                "26SW2PH47GSE3RYWNENKDOA=",
                "16VtPPz5pE3HFmkaobg=",
                "f;3=Hr;!-_`tiA-Tst"},
               {{169, 18, 100, 101, 67, 198, 151, 122, 39},
                "VEJGIZKDY2LXUJY=",
                "qRJkZUPGl3on",
                "W=i`Q6cPI=-N"}};
  for (const auto& c : cases) {
    ExpectCodes(Base32(), c.data, c.base32);
    ExpectCodes(Base64(), c.data, c.base64);
    ExpectCodes(Base85(), c.data, c.ascii85);
  }
}

TEST_F(CodecsTest, TheOtherFormatsHaveTheirKnownShapes) {
  ExpectCodes(ZBase32(), {0xf0, 0xbf, 0xc7}, "6n9hq");
  ExpectCodes(Base91(), BytesOf("test"), "fPNKd");
  ExpectCodes(Base256(), {0, 1, 93, 255}, "!#\u00a0\u0142");
  ExpectCodes(Base85(Base85::DefaultAlphabet, 0, true), Bytes(4), "<~z~>");
  // Low digit first: 1048 comes out as "8401".
  ExpectCodes(BaseN("0123456789", 13), {0x20, 0xc1}, "84011");  // 1048, then 1.
  // High digit first, three bits to a digit: 0xe5 is 111 001 01, which gives 7, 1 and 1.
  ExpectCodes(BaseN("01234567", 32, {}, true), {0xe5}, "711");
  // All the data is one number, 1 * 256 + 2 = 258, written with the five digits that two bytes may
  // need, since 65535 has five.
  ExpectCodes(BaseBigN("0123456789", 64, {}, true, false, true), {1, 2}, "00258");
  // Separators within a text are passed over here.
  EXPECT_EQ(ZBase32().Decode("6n-9hq"), (Bytes{0xf0, 0xbf, 0xc7}));
  EXPECT_EQ(Base91().DecodeToString("fP NKd"), "test");
}

TEST_F(CodecsTest, EveryCodecRoundTrips) {
  ExpectRoundTrips(Base32());
  ExpectRoundTrips(ZBase32());
  ExpectRoundTrips(Base64(GetAlphabet(64), U'·', {}, true));
  ExpectRoundTrips(Base85());
  ExpectRoundTrips(Base85(GetAlphabet(94).substr(9)));  // Holds "z".
  ExpectRoundTrips(Base91());
  ExpectRoundTrips(Base256());
  // Powers of two fill whole bits and the other radixes do not; both kinds go through blocks and
  // through one number for all the data.
  for (const int radix : {2, 3, 8, 10, 58, 64, 85, 255, 256}) {
    const std::string alphabet = GetAlphabet(radix);
    ExpectRoundTrips(BaseN(alphabet));
    ExpectRoundTrips(BaseN(alphabet, 64, {}, true, radix == 58));
    ExpectRoundTrips(BaseBigN(alphabet, 150, {}, false, radix == 58));
    ExpectRoundTrips(BaseBigN(alphabet, 64, {}, false, false, true));
  }
  // More characters than a byte has values.
  ExpectRoundTrips(BaseN(GetAlphabet(300)));
}

TEST_F(CodecsTest, BlocksWasteLeast) {
  // Each row holds the radix, the limit in bits, the bits chosen and their characters. For 85 and
  // 64, 32 bits go into 5 characters, because 85^5 = 4437053125 just exceeds 2^32 = 4294967296.
  const int cases[][4] = {{8, 64, 3, 1},    {64, 64, 6, 1},  {58, 64, 41, 7}, {58, 32, 29, 5},
                          {62, 64, 59, 10}, {85, 64, 32, 5}, {91, 64, 13, 2}};
  int chars = 0;
  for (const auto& [radix, limit, bits, expectedChars] : cases) {
    EXPECT_EQ(Base::GetOptimalBitsCount(radix, chars, limit), bits) << radix;
    EXPECT_EQ(chars, expectedChars) << radix;
  }
  // 24 bits are both three whole bytes and four characters of six bits.
  EXPECT_EQ(Base::GetOptimalBitsCount2(64, chars, 64, true), 24);
}

TEST_F(CodecsTest, MalformedTextsAreRefused) {
  const auto expectRefused = [](const Base& codec, std::initializer_list<const char*> texts) {
    for (const char* text : texts) EXPECT_THROW(codec.Decode(text), std::invalid_argument) << text;
  };
  expectRefused(Base64(),
                {"Zg", "Zg=", "Z===", "====", "Zm9v====", "Z=g=", "Zm9!", "Zm9새", "Zm9v\n"});
  expectRefused(Base32(), {"MY", "MZX=====", "my======"});
  // "z" may not stand inside a group, and five "u" make 85^5 - 1, more than four bytes hold.
  expectRefused(Base85(), {"!", "!z!!!", "uuuuu", "uu", "!! !!"});
  expectRefused(Base85(Base85::DefaultAlphabet, 0, true), {"z", "<~>"});
  expectRefused(Base256(), {"\"", "\xff"});
  expectRefused(BaseN("0123456789", 64), {"1", "999", "12x"});
  // One byte takes three digits and two bytes take five, so four digits fit no length; 99999 is
  // above 65535.
  expectRefused(BaseBigN("0123456789", 64, {}, false, false, true), {"0000", "99999"});
}

// All the data as one number costs the square of its length, so a long text is refused unread.
TEST_F(CodecsTest, OneNumberForAllTheDataHasALimit) {
  const BaseBigN codec(GetAlphabet(94), 64, {}, false, false, true);
  const Bytes most(BlockCodec::kMostCompressedBytes, 0xa5);
  const std::string text = codec.Encode(most);
  EXPECT_EQ(codec.Decode(text), most);
  // The limit is inclusive: the largest size passes above, one byte more is refused.
  EXPECT_THROW(codec.Encode(Bytes(most.size() + 1)), std::invalid_argument);
  EXPECT_THROW(codec.Decode(text + "!"), std::invalid_argument);
  EXPECT_THROW(codec.Decode(std::string(1 << 20, '!')), std::invalid_argument);
}

TEST_F(CodecsTest, UnusableAlphabetsAreRefused) {
  EXPECT_THROW(Base32("ABC"), std::invalid_argument);
  // "+" is already in the alphabet, so it cannot serve as padding too.
  EXPECT_THROW(Base64(Base64::DefaultAlphabet, '+'), std::invalid_argument);
  // One character alone, a repeated character, and too many characters.
  for (const std::string& alphabet : {std::string("a"), std::string("aba"), GetAlphabet(512)}) {
    EXPECT_THROW(BaseN{alphabet}, std::invalid_argument);
  }
  EXPECT_THROW(BaseN("0123456789", 2), std::invalid_argument);
  EXPECT_THROW(BaseN("01", 65), std::invalid_argument);
  // With one number for all the data, 256 characters still round-trip above and 257 are refused.
  EXPECT_THROW(BaseBigN(GetAlphabet(257), 64, {}, false, false, true), std::invalid_argument);
}

TEST_F(CodecsTest, TextsGoThroughTheirEncoding) {
  // DecodeToString skips the line breaks that Decode refuses for the same codec.
  EXPECT_EQ(Base64().DecodeToString("7I\r\nOI\n"), "새");
  // ASCII cannot hold the character, so "?" is encoded in its place: 0x3f gives "Pw==".
  EXPECT_EQ(Base64(Base64::DefaultAlphabet, '=', TextEncoding::Ascii).EncodeString("새"), "Pw==");
  // After "~" the alphabet jumps over the control characters and the no-break space to "¡".
  EXPECT_TRUE(GetAlphabet(95).ends_with("}~¡"));
  const std::string random = StringGenerator::GetRandom(200, true);
  EXPECT_EQ(random.find_first_not_of(StringGenerator::LettersAndDigits), std::string::npos);
  EXPECT_NE(random, StringGenerator::GetRandom(200, true));
}

}  // namespace
}  // namespace Jorvu::BaseEncoding
