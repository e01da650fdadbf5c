/*
 * Checks how values are saved beside a digest, how lists are packed into text, and how the holder
 * types write through to the store. The tests reach the same keys by two routes: Prefs, which
 * writes and checks digests, and Plain, which sees the raw store and stands for a change made from
 * outside. Restarting the engine drops what is held in memory, so a later read shows what was
 * really stored. Expected texts are spelled out in full because existing saves depend on them.
 */
#include <climits>
#include <cmath>

#include "engine/prefs/preferences.h"
#include "storage/convert/convert_util.h"
#include "storage/prefs/encrypted_player_prefs.h"
#include "storage/prefs/safe_values.h"
#include "support/engine_test.h"

namespace {

using namespace Jorvu;
namespace Plain = engine::Preferences;
namespace Prefs = EncryptedPlayerPrefs;
using SafeData::SyncMode;
using Texts = std::vector<std::string>;
using PrefsTest = EngineTest;

// The digest text is spelled out because changing it would discard every save.
std::string Digest(const std::string& key, const std::string& tag, const std::string& value) {
  // Key, type tag, the install's own value under _JV_ and the value's text all go in, so a digest
  // carried over to another key, type or install no longer fits.
  return ConvertUtil::MD5(key + "_" + tag + "_Wr3nF1nchL4rkR0b1nT1tJay68_" +
                          Plain::GetString("_JV_") + "_" + value);
}

TEST_F(PrefsTest, AFirstReadStoresTheDefaultWithItsDigest) {
  EXPECT_EQ(Prefs::GetInt("_COIN", -5), -5);
  Restart();
  // The read alone wrote -5, which is why the different default 9 further down has no effect.
  EXPECT_EQ(Plain::GetInt("_COIN"), -5);
  EXPECT_EQ(Plain::GetString("_COIN_dbl_jv"), Digest("_COIN", "int", "-5"));
  EXPECT_EQ(Prefs::GetInt("_COIN", 9), -5);

  // The digest text keeps seven significant digits and turns to exponents for very large or small
  // values, so 12345678 becomes 1.234568E+07. The stored number is not rounded, and GetFloat gives
  // it back exactly.
  const std::pair<float, const char*> floats[] = {{0.1f, "0.1"},
                                                  {1234567.f, "1234567"},
                                                  {0.0001f, "0.0001"},
                                                  {12345678.f, "1.234568E+07"},
                                                  {0.00001f, "1E-05"}};
  for (const auto& [value, text] : floats) {
    Prefs::SetFloat("f", value);
    EXPECT_EQ(Plain::GetString("f_dbl_jv"), Digest("f", "float", text));
    EXPECT_EQ(Prefs::GetFloat("f"), value);
  }
}

TEST_F(PrefsTest, AValueChangedOutsideReadsAsTheDefault) {
  Prefs::SetInt("a", 7);
  Plain::SetInt("b", 7);
  // The value 7 is the same under both keys, but the digest was made for a, so b must still fail
  // its check.
  Plain::SetString("b_dbl_jv", Plain::GetString("a_dbl_jv"));
  EXPECT_EQ(Prefs::GetInt("b", 5), 5);
  // A failed check answers with the default and leaves the stored value alone. Compare the missing
  // digest below, where the default is written over it.
  EXPECT_EQ(Plain::GetInt("b"), 7);
  EXPECT_EQ(Prefs::GetString("a", "other type"), "other type");
  // The digest of a holds, so its 7 is read as a flag and comes out false. The digest of b does
  // not, so the default is returned.
  EXPECT_FALSE(Prefs::GetBool("a", true));
  EXPECT_TRUE(Prefs::GetBool("b", true));

  // Without a digest the key counts as never saved, so the read stores its default 4 in place of
  // 7.
  Plain::DeleteKey("b_dbl_jv");
  EXPECT_EQ(Prefs::GetInt("b", 4), 4);
  EXPECT_EQ(Plain::GetInt("b"), 4);

  Plain::SetString("_JV_", "another install");
  // The install's value is held in memory from earlier reads, so the change shows only after the
  // restart, when old digests stop fitting.
  EXPECT_EQ(Prefs::GetInt("a", 5), 7);
  Restart();
  EXPECT_EQ(Prefs::GetInt("a", 5), 5);
}

TEST_F(PrefsTest, CompoundValuesComeBack) {
  // The constructor takes w first, but the list is stored as x, y, z, w. Colours and vectors read
  // the same kind of list: a longer one serves a shorter type, while two numbers are too few for
  // Vec3 and give the default.
  Prefs::SetQuaternion("q", {4, 1, 2, 3});
  EXPECT_EQ(Prefs::GetFloatArray("q"), (std::vector<float>{1, 2, 3, 4}));
  EXPECT_EQ(Prefs::GetQuaternion("q"), engine::Quat(4, 1, 2, 3));
  EXPECT_EQ(Prefs::GetColor("q"), (engine::Color{1, 2, 3, 4}));
  EXPECT_EQ(Prefs::GetVector2("q"), engine::Vec2(1, 2));
  Prefs::SetVector2("v", {1, 2});
  EXPECT_EQ(Prefs::GetVector3("v", {7, 8, 9}), engine::Vec3(7, 8, 9));

  const DateTime date(2024, 1, 2, 3, 4, 5, DateTimeKind::Utc);
  Prefs::SetDateTime("d", date);
  EXPECT_EQ(Prefs::GetDateTime("d"), date);
  EXPECT_EQ(Prefs::GetDateTime("d").kind(), DateTimeKind::Utc);
  EXPECT_THROW(Prefs::GetTimeSpan("d"), std::invalid_argument);
  Prefs::GetDateTime("zero");
  EXPECT_EQ(Plain::GetString("zero"), "0001-01-01T00:00:00.0000000");

  // A summer date stored in winter names the same moment when it is read in summer.
  config.timeZone = "CET-1CEST,M3.5.0,M10.5.0/3";
  Restart();
  const DateTime summer = DateTime(2024, 7, 1, 10, 0, 0, DateTimeKind::Utc).ToLocalTime();
  Prefs::SetDateTime("summer", summer);
  EXPECT_EQ(Plain::GetString("summer"), "2024-07-01T12:00:00.0000000+02:00");
  config.virtualClockStart = 1'719'835'200;  // 2024-07-01 12:00 UTC
  Restart();
  EXPECT_EQ(Prefs::GetDateTime("summer"), summer);
  EXPECT_EQ(Prefs::GetDateTime("summer").kind(), DateTimeKind::Local);
}

template <class T>
void ExpectPacked(const std::vector<T>& values, const std::string& text) {
  // The setter and getter are picked by the element type, and both directions are checked, so a
  // change made to writer and reader alike still fails on the text.
  Prefs::ArraySetter<T>()("array", values);
  EXPECT_EQ(Plain::GetString("array"), text);
  EXPECT_EQ(Prefs::ArrayGetter<T>()("array"), values);
}

TEST_F(PrefsTest, ArraysHaveTheirStoredForms) {
  ExpectPacked<int>({1, 2}, "AQEAAAACAAAA");
  ExpectPacked<int>({}, "AQ==");
  ExpectPacked<int>({-1}, "Af////8=");
  ExpectPacked<float>({1.5f}, "AAAAwD8=");
  ExpectPacked<bool>({true, false, true}, "AgMAAAAF");
  ExpectPacked<bool>({0, 0, 0, 0, 0, 0, 0, 1, 1}, "AgkAAACAAQ==");
  ExpectPacked<bool>({}, "AgAAAAA=");
  // The strings follow the first bar with nothing between them: ab, an empty text and c become
  // abc. Their lengths must come from the part before that bar, which is why a bar inside a string
  // does no harm.
  ExpectPacked<std::string>({"ab", "", "c"}, "AwIAAQ==|abc");
  ExpectPacked<std::string>({}, "Aw==|");
  ExpectPacked<std::string>({"새|", "🐦"}, "AwIC|새|🐦");
  ExpectPacked<engine::Vec2>({{1, 2}}, "BAAAgD8AAABA");
  ExpectPacked<TimeSpan>({TimeSpan::FromSeconds(10)}, "CQg=|00:00:10");
}

TEST_F(PrefsTest, ArrayDefaultsAndAdding) {
  // This form of the default means two copies of 3, and they are stored, so the next default {9}
  // is ignored.
  EXPECT_EQ(Prefs::GetIntArray("a", 3, 2), (std::vector{3, 3}));
  EXPECT_EQ(Prefs::GetIntArray("a", {9}), (std::vector{3, 3}));
  // Adding skips a value that is already in the list unless the last argument is false, which is
  // how the second 4 gets in.
  EXPECT_EQ(Prefs::AddIntArray("a", 3), (std::vector{3, 3}));
  Prefs::AddIntArray("a", 4);
  Prefs::AddIntArray("a", 4, false);
  EXPECT_EQ(Prefs::GetIntArray("a"), (std::vector{3, 3, 4, 4}));
}

TEST_F(PrefsTest, CorruptArraysAreLoggedAndLeftAlone) {
  const std::string tag = "[JORVU::EncryptedPlayerPrefs] ";
  Prefs::SetIntArray("a", {1});
  EXPECT_TRUE(Prefs::GetFloatArray("a").empty());
  Plain::SetString("a", "AQIAAAA=");
  // An unreadable list comes back empty, not as the default {5}, and the stored text stays so that
  // nothing is lost.
  EXPECT_TRUE(Prefs::GetIntArray("a", {5}).empty());
  EXPECT_EQ(Plain::GetString("a"), "AQIAAAA=");
  // Written through Prefs, the text has a fitting digest, so only its packed form can be refused.
  Prefs::SetString("s", "AwIAAQ==|ab");
  EXPECT_TRUE(Prefs::GetStringArray("s").empty());
  Prefs::SetString("b", "Av///38=");  // Two billion flags in five bytes.
  EXPECT_TRUE(Prefs::GetBoolArray("b").empty());
  const auto corrupt = [&](const std::string& operation, const std::string& key) {
    return tag + operation + ":: Corrupt preference file for " + key + ". The save's value for " +
           key + " is not a list that the game can read, so the game goes on with the value it " +
           "starts with.";
  };
  EXPECT_EQ(TakeErrors(),
            (Texts{tag + "GetArray<T>:: a is not a Float array", corrupt("GetArray<T>", "a"),
                   corrupt("GetStringArray", "s"), corrupt("GetBoolArray", "b")}));

  Prefs::SetString("b", "AgIAAAA=");
  EXPECT_EQ(Prefs::GetBoolArray("b"), (std::vector{false, false}));
}

TEST_F(PrefsTest, ATextTooLongToPackIsRefused) {
  const Texts longest = {std::string(255, 'a')};
  Prefs::SetStringArray("s", longest);
  // The limit is 255 bytes for a string. The refusal must come before anything is written, as the
  // old list has to survive it.
  EXPECT_THROW(Prefs::AddStringArray("s", std::string(256, 'b')), std::length_error);
  EXPECT_EQ(Prefs::GetStringArray("s"), longest);
}

TEST_F(PrefsTest, TheTypeProbe) {
  using Prefs::ValueType;
  Prefs::SetFloat("f", 1);
  Prefs::SetBool("i", true);
  Prefs::SetString("s", "a b!|c");
  EXPECT_EQ(Prefs::GetValueType("f", "1"), ValueType::Float);
  EXPECT_EQ(Prefs::GetValueType("i", "1"), ValueType::Int);
  // The probe is given a key and a text, and looks for the type whose digest fits. A flag is saved
  // as an int, so "1" fits as Int and "2" fits nothing.
  EXPECT_EQ(Prefs::GetValueType("i", "2"), ValueType::Unknown);
  EXPECT_EQ(Prefs::GetValueType("s", "a b!|c"), ValueType::String);
  // A packed list is known by its form: the key s holds another text here, yet the answer is
  // TimeSpanArray.
  EXPECT_EQ(Prefs::GetValueType("s", "CQg=|00:00:10"), ValueType::TimeSpanArray);
  EXPECT_EQ(Prefs::GetValueType("missing", "AQ=="), ValueType::Unknown);
  EXPECT_EQ(Prefs::DecryptKey("_COIN_dbl_jv"), "_COIN");
}

TEST_F(PrefsTest, BoundHoldersWriteThroughAndLoadAgain) {
  const BigInteger big = BigInteger::Pow(10, 30);
  for (const SyncMode mode : {SyncMode::Normal, SyncMode::Encrypt}) {
    SafeInt(5, "i", mode).Incr(-7);
    SafeBool("b", mode).Toggle();
    SafeFloat(1, "f", mode).Incr(0.5f);
    // Three decimals are kept, so -1.23456 is stored and read back as -1.235.
    SafeDouble("d", mode).Reset(-1.23456);
    SafeString("a", "s", mode).Reset("새");
    SafeBigInteger(1, "n", mode).Incr(-big);
    Restart();
    EXPECT_EQ(SafeInt("i", mode).Get(), -2);
    EXPECT_TRUE(SafeBool("b", mode).Get());
    EXPECT_EQ(SafeFloat("f", mode).Get(), 1.5f);
    EXPECT_EQ(SafeDouble("d", mode).Get(), -1.235);
    EXPECT_EQ(SafeString("", "s", mode).Get(), "새");
    EXPECT_EQ(SafeBigInteger("n", mode).Get(), 1 - big);
    const std::string encrypted =
        ConvertUtil::EncryptData("-1.235", ConvertUtil::JORVU_AES_IV(), false);
    EXPECT_EQ(Plain::GetString("d"), mode == SyncMode::Normal ? "-1.235" : encrypted);
    // Both modes use the same keys, so the second round would otherwise start from values of the
    // first.
    for (const char* key : {"i", "b", "f", "d", "s", "n"}) Prefs::DeleteKey(key);
  }
}

TEST_F(PrefsTest, AHolderOverABadValueRewritesItsDefault) {
  Prefs::SetInt("i", 1);
  Plain::SetInt("i", 999);
  // The raw 999 does not fit its digest, so the holder takes its default 3 and writes it back with
  // a new digest, which the plain read below confirms.
  EXPECT_EQ(SafeInt(3, "i", SyncMode::Normal).Get(), 3);
  EXPECT_EQ(Prefs::GetInt("i"), 3);
  Prefs::SetString("e", "no cipher text");
  EXPECT_EQ(SafeInt(4, "e", SyncMode::Encrypt).Get(), 4);

  const SafeString text("a", "s", SyncMode::Normal);
  Plain::SetString("s", "b");
  // A bound holder reads the store again on Get. The text changed from outside fails its check and
  // gives an empty string, not the "a" the holder began with.
  EXPECT_EQ(text.Get(), "");
}

TEST_F(PrefsTest, UnboundHoldersCountExactlyAndStoreNothing) {
  // The sum wraps around as a 32-bit value instead of failing.
  EXPECT_EQ(SafeInt(INT_MAX).Incr(1), INT_MIN);
  EXPECT_EQ(SafeString("kept").Get(), "kept");

  SafeFloat fixed;
  // Thirty additions of 0.1f in plain float arithmetic would drift away from 3. The holder rounds
  // as it goes and lands on it exactly.
  for (int i = 0; i < 30; ++i) fixed.Incr(0.1f);
  EXPECT_EQ(fixed.Get(), 3);
  // Reset hands back its argument unrounded, while Get shows the kept value with five decimals.
  EXPECT_EQ(fixed.Reset(1.234567f), 1.234567f);
  EXPECT_EQ(fixed.Get(), 1.23457f);
  // The precision is a factor, not a count of digits: 10 keeps one decimal, so 1.23457 becomes
  // 1.2. The refused NAN must leave that value as it was.
  fixed.SetPrecision(10);
  EXPECT_THROW(fixed.Incr(NAN), std::overflow_error);
  EXPECT_TRUE(fixed.Equal(1.2f));

  for (const double value : {1.005, -0.25, 4e9}) EXPECT_TRUE(SafeDouble(value).Equal(value));
  EXPECT_THROW(SafeDouble(1e300), std::overflow_error);
  EXPECT_TRUE(Plain::Keys().empty());
}

}  // namespace
