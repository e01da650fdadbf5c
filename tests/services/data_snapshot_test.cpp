/*
 * Checks the text form of DataSnapshot and its way from one data folder to another. Values are set
 * directly or read from the stored preferences and files, ToString packs them into one base64
 * text, Parse unpacks it, and Apply writes the contents to the current data folder. Parse accepts
 * entries whose contents Apply later refuses, so the tests look at the two steps separately.
 */
#include "services/snapshot/data_snapshot.h"

#include "engine/assets/asset_files.h"
#include "engine/prefs/preferences.h"
#include "storage/convert/convert_util.h"
#include "storage/prefs/encrypted_player_prefs.h"
#include "support/engine_test.h"

namespace Jorvu {
namespace {

namespace Prefs = EncryptedPlayerPrefs;
using Texts = std::vector<std::string>;
using Type = DataSnapshot::ValueType;
using DataSnapshotTest = EngineTest;

// EXPECT is used because an ASSERT can only stand in a function that returns void.
DataSnapshot Parsed(const std::string& text) {
  DataSnapshot snapshot;
  EXPECT_TRUE(snapshot.Parse(text));
  return snapshot;
}

TEST_F(DataSnapshotTest, WritesItsFormatWithOneHeaderAndTheNextRevision) {
  DataSnapshot snapshot;
  EXPECT_EQ(snapshot.ToString(), "");
  snapshot.revision = 4;
  snapshot.timestamp = 12;
  snapshot.SetFloat("f", 1.5f, false);
  snapshot.SetIntArray("a", {-1, 20});
  EXPECT_FALSE(snapshot.SetInt("x|y", 1, true));
  // Entries are joined by a bar and hold key, type number, flag and base64 value, with array
  // elements split by semicolons. The flag is 1 for encrypted preferences and 0 for plain ones.
  // The bar is a separator, which is why the key x|y is refused above.
  EXPECT_EQ(
      ConvertUtil::Base64ToString(snapshot.ToString()),
      "_CLOUDDATA_REVISION:2:1:NQ,,|_CLOUDDATA_TIMESTAMP:2:1:MTI,|f:1:0:MS41MDAw|a:6:1:LTE,;MjA,");

  // ToString writes the revision plus one and leaves the snapshot's own number alone. So 4 is
  // written as 5 by both calls on the first snapshot, and the parsed 5 is written as 6.
  const DataSnapshot again = Parsed(Parsed(snapshot.ToString()).ToString());
  EXPECT_EQ(again.revision, 6);
  EXPECT_EQ(again.timestamp, 12);
  again.Apply();
  EXPECT_EQ(Prefs::GetInt("_CLOUDDATA_REVISION"), 6);
}

TEST_F(DataSnapshotTest, CarriesEveryTypeToAnotherDataFolder) {
  const std::vector<DataSnapshot::Item> items{
      {"int", Type::Int},          {"float", Type::Float},
      {"bool", Type::Bool, false}, {"text", Type::String, false},
      {"ints", Type::IntArray},    {"floats", Type::FloatArray},
      {"bools", Type::BoolArray},  {"texts", Type::StringArray},
      {"notes.txt", Type::File},   {"absent", Type::Int}};
  Prefs::SetInt("int", -7);
  Prefs::SetFloat("float", 0.25f);
  engine::Preferences::SetInt("bool", 1);
  engine::Preferences::SetString("text", "a:b|새");
  Prefs::SetIntArray("ints", {});
  Prefs::SetFloatArray("floats", {1, -2.5f});
  Prefs::SetBoolArray("bools", {true, false, true});
  Prefs::SetStringArray("texts", {"x;y", ""});
  DataSnapshot::SaveFileContents("notes.txt", "private", true);

  // These overloads take no value but read the one stored under the key; their flag picks the
  // encrypted or the plain store.
  DataSnapshot made;
  EXPECT_TRUE(made.SetInt("int", true) && made.SetFloat("float", true) &&
              made.SetBool("bool", false) && made.SetString("text", false) &&
              made.SetIntArray("ints") && made.SetFloatArray("floats") &&
              made.SetBoolArray("bools") && made.SetStringArray("texts") &&
              made.SetFileContents("notes.txt", true));
  // Nothing is stored under absent, and text exists only in the plain store, so both reads have to
  // fail.
  EXPECT_FALSE(made.SetInt("absent", true) || made.SetString("text", true));

  const TempFolder other;
  config.dataFolder = other.path();
  Restart();
  const DataSnapshot carried = Parsed(made.ToString());
  // In the empty folder all items differ but absent, which is missing on both sides and so counts
  // as equal.
  EXPECT_EQ(carried.CheckChangedValues(items).size(), items.size() - 1);
  carried.Apply();
  // Restarting before the comparison shows that the values were kept beyond the run that applied
  // them.
  Restart();
  EXPECT_EQ(carried.CheckChangedValues(items), Texts{});
  EXPECT_EQ(Prefs::GetInt("int"), -7);
  EXPECT_EQ(engine::Preferences::GetInt("bool"), 1);
  EXPECT_EQ(engine::Preferences::GetString("text"), "a:b|새");
  EXPECT_EQ(Prefs::GetStringArray("texts"), (Texts{"x;y", ""}));
  EXPECT_EQ(ConvertUtil::DecryptData(engine::ReadFile(other.path() + "/notes.txt").value()),
            "private");

  // One changed element marks the whole array as changed, and so does a stored value the snapshot
  // lacks. The keys come back in the order of items.
  Prefs::SetBoolArray("bools", {true, false, false});
  Prefs::SetInt("absent", 1);
  EXPECT_EQ(carried.CheckChangedValues(items), (Texts{"bools", "absent"}));
  // The folder object goes out of scope with the test body, before the fixture is torn down, so
  // the game using that folder has to end first.
  Quit();
}

// Each bad entry follows a good one, so writing entry by entry would leave good behind. Apply has
// to check the whole snapshot before its first write. Among the refused entries are file names
// that are absolute, climb out of the folder or name the preferences file.
TEST_F(DataSnapshotTest, OneBadEntryKeepsAllFromBeingWritten) {
  const TempFolder elsewhere;
  const std::string outside = elsewhere.path() + "/planted";
  const std::string bad[] = {"n:2:1:YWJj",
                             "short:2:1",
                             "a:6:1:MQ,,;!!",
                             "long:8:1:" + ConvertUtil::StringToBase64(std::string(256, 'x')),
                             outside + ":9:0:MQ,,",
                             "sub/../../planted:9:0:MQ,,",
                             "preferences.db:9:0:MQ,,"};
  for (const std::string& entry : bad) {
    SCOPED_TRACE(entry);
    const DataSnapshot snapshot = Parsed(ConvertUtil::StringToBase64("good:2:1:MQ,,|" + entry));
    EXPECT_THROW(snapshot.Apply(), std::invalid_argument);
    EXPECT_FALSE(Prefs::HasKey("good"));
  }
  EXPECT_FALSE(engine::ReadFile(outside));
  TakeErrors();

  // A type number that is not known is skipped rather than refused, even though its value is no
  // base64, and the entry after it is still applied.
  Parsed(ConvertUtil::StringToBase64("future:12:1:!!|good:2:1:MQ,,")).Apply();
  EXPECT_EQ(Prefs::GetInt("good"), 1);
}

// The second b replaces the value, 4, but not the position. Removing b drops it entirely, so
// setting it again puts it at the end, while a is changed where it stands.
TEST_F(DataSnapshotTest, ARepeatedKeyKeepsItsFirstPlaceAndItsLastText) {
  DataSnapshot snapshot =
      Parsed(ConvertUtil::StringToBase64("b:2:1:MQ,,|a:2:1:Mg,,|c:2:1:Mw,,|b:2:1:NA,,"));
  EXPECT_EQ(snapshot.GetInt("b"), 4);
  snapshot.Remove("b");
  snapshot.Remove("absent");
  EXPECT_FALSE(snapshot.HasKey("b"));
  snapshot.SetInt("b", 5, false);
  snapshot.SetInt("a", 6, true);
  EXPECT_EQ(ConvertUtil::Base64ToString(snapshot.ToString()),
            "_CLOUDDATA_REVISION:2:1:MQ,,|_CLOUDDATA_TIMESTAMP:2:1:MA,,|a:2:1:Ng,,|c:2:1:Mw,,|"
            "b:2:0:NQ,,");
}

TEST_F(DataSnapshotTest, RefusesTextsThatAreNoSnapshot) {
  DataSnapshot snapshot;
  EXPECT_FALSE(snapshot.Parse(""));
  for (const char* text : {"not base64!", "aGVsbG8,"}) {
    EXPECT_FALSE(snapshot.Parse(text));
    EXPECT_TRUE(TookError("[JORVU::DataSnapshot] Parse::"));
  }
}

}  // namespace
}  // namespace Jorvu
