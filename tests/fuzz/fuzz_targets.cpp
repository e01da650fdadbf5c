#include "fuzz_targets.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "core/codecs/any_radix.h"
#include "core/codecs/fixed_radix.h"
#include "core/text/base27.h"
#include "core/text/number_text.h"
#include "core/text/string_util.h"
#include "core/text/utf8.h"
#include "engine/device/games_service.h"
#include "engine/loop/application.h"
#include "engine/prefs/database.h"
#include "engine/prefs/preferences.h"
#include "engine/prefs/save_file.h"
#include "services/promotion/promotion_control.h"
#include "services/snapshot/data_snapshot.h"
#include "services/social/social_achieve_keys.h"
#include "services/time/ntp_service.h"
#include "storage/achievement/achieve_definitions.h"
#include "storage/achievement/achieve_store.h"
#include "storage/convert/convert_util.h"
#include "storage/device/device_util.h"
#include "storage/files/asset_providers.h"
#include "storage/prefs/encrypted_player_prefs.h"

namespace {

using namespace Jorvu;
namespace Prefs = EncryptedPlayerPrefs;

// False when the step refuses its input in the way that all the readers do.
template <class Step>
bool Accepts(Step step) {
  return !Refuses<std::invalid_argument>(step);
}

// The text is stored with a good digest, as by someone who knows how those are made.
template <class T>
void ReadArray(std::string_view text) {
  const Prefs::ArrayGetter<T> get;
  const Prefs::ArraySetter<T> set;
  Prefs::SetString("array", text);
  std::vector<T> values;
  try {
    Accepts([&] { values = get("array"); });
  } catch (const std::out_of_range&) {
    Require(std::is_same_v<T, DateTime>, "only a date can leave the calendar");
  }
  if (values.empty()) return;
  // Compared as packed, because not-a-number differs from itself.
  set("array", values);
  const std::string packed = Prefs::GetString("array");
  set("array", get("array"));
  Require(get("array").size() == values.size() && Prefs::GetString("array") == packed,
          "an array reads back as it was written");
}

template <class... T>
void ReadArrays(std::string_view text) {
  (ReadArray<T>(text), ...);
  Prefs::GetValueType("array", text);
}

void StoredArrays(std::string_view input) {
  // Mutations seldom keep Base64 whole, so the input also stands for the bytes beneath it.
  const size_t bar = std::min(input.find('|'), input.size());
  const std::string wrapped =
      ConvertUtil::StringToBase64(input.substr(0, bar), false).append(input.substr(bar));
  for (const std::string_view text : {input, std::string_view(wrapped)}) {
    ReadArrays<int, float, bool, std::string, engine::Vec2, engine::Vec3, engine::Quat,
               engine::Color, DateTime, TimeSpan>(text);
  }
}

void Achievements(std::string_view input) {
  using namespace Achievement;
  const auto loadAndSave = [] {
    AchieveStore::Load();
    AchieveStore::Flush();
    return Prefs::GetString(AchieveStore::ACHIEVE_STORE);
  };
  Prefs::SetString(AchieveStore::ACHIEVE_STORE, input);
  const std::string saved = loadAndSave();
  const std::vector<int> unlocked = AchieveSettings::instance().GetUnlockedAchieveIds();
  Require(loadAndSave() == saved && AchieveSettings::instance().GetUnlockedAchieveIds() == unlocked,
          "the counters survive a restart");
  for (const AchieveItem& item : AchieveItems::instance().items) {
    if (AchieveStore::Has(item.hash)) AchieveStore::Incr(item.hash, 1);
  }
}

// Judges paths as the game does but only counts the writes, so that a fault cannot harm a real
// file.
struct CountedFiles : PersistentAssetProviderStroage {
  std::string WriteText(const std::string& filepath, std::string_view) override {
    const std::string path = GetRealPath(filepath);
    Require((path + "/").starts_with(engine::CurrentRun().dataFolder + "/") &&
                path.find("/../") == std::string::npos,
            "a snapshot writes inside the data folder only");
    ++writes;
    return path;
  }

  int writes = 0;
};

// Four decimals is all that a snapshot keeps of a float.
bool Same(float read, float written) {
  if (std::isnan(read) || std::isnan(written)) return std::isnan(read) && std::isnan(written);
  return read == written || std::abs(read - written) <= 5e-5f + std::abs(written) * 1e-6f;
}
bool Same(const std::vector<float>& read, const std::vector<float>& written) {
  return std::equal(read.begin(), read.end(), written.begin(), written.end(),
                    [](float a, float b) { return Same(a, b); });
}
// A lone empty text is written as no text at all.
bool Same(const std::vector<std::string>& read, const std::vector<std::string>& written) {
  return read == written || (read.empty() && written == std::vector<std::string>{""});
}
template <class T>
bool Same(const T& read, const T& written) {
  return read == written;
}

// Every entry of the text, read through its getter and set into a new snapshot, reads back from
// that snapshot's own text.
void RoundTripEntries(const DataSnapshot& snapshot, std::string_view text) {
  using Type = DataSnapshot::ValueType;
  DataSnapshot copy;
  std::vector<std::function<void(const DataSnapshot&)>> checks;
  const auto carry = [&]<class T>(const std::string& key,
                                  T (DataSnapshot::*get)(std::string_view) const, auto set) {
    T value{};
    if (!Accepts([&] { value = (snapshot.*get)(key); })) return;
    Require(set(copy, key, value), "what was read can be set");
    checks.push_back([=](const DataSnapshot& read) {
      Require(Same((read.*get)(key), value), "an entry reads back as it was written");
    });
  };
  for (const std::string& piece : StringUtil::Split(ConvertUtil::Base64ToBytes(text, true), '|')) {
    const std::vector<std::string> parts = StringUtil::Split(piece, ':');
    const std::string& key = parts[0];
    if (parts.size() < 4 || key == DataSnapshot::PF_KEY_REVISION ||
        key == DataSnapshot::PF_KEY_TIMESTAMP || snapshot.GetValue(key) != piece) {
      continue;
    }
    const bool flag = parts[2] == "1";
    using S = DataSnapshot;
    switch (static_cast<Type>(TryParseNumber<int>(parts[1]).value_or(0))) {
      case Type::Int:
        carry(key, &S::GetInt, [=](S& to, auto& k, int v) { return to.SetInt(k, v, flag); });
        break;
      case Type::Float:
        carry(key, &S::GetFloat, [=](S& to, auto& k, float v) { return to.SetFloat(k, v, flag); });
        break;
      case Type::Bool:
        carry(key, &S::GetBool, [=](S& to, auto& k, bool v) { return to.SetBool(k, v, flag); });
        break;
      case Type::String:
        carry(key, &S::GetString,
              [=](S& to, auto& k, const std::string& v) { return to.SetString(k, v, flag); });
        break;
      case Type::File:
        carry(key, &S::GetFileContents,
              [=](S& to, auto& k, const std::string& v) { return to.SetFileContents(k, v, flag); });
        break;
      case Type::IntArray:
        carry(key, &S::GetIntArray, [](S& to, auto& k, auto& v) { return to.SetIntArray(k, v); });
        break;
      case Type::FloatArray:
        carry(key, &S::GetFloatArray,
              [](S& to, auto& k, auto& v) { return to.SetFloatArray(k, v); });
        break;
      case Type::BoolArray:
        carry(key, &S::GetBoolArray, [](S& to, auto& k, auto& v) { return to.SetBoolArray(k, v); });
        break;
      case Type::StringArray:
        carry(key, &S::GetStringArray,
              [](S& to, auto& k, auto& v) { return to.SetStringArray(k, v); });
        break;
      case Type::Unknown: break;
    }
  }
  if (checks.empty()) return;
  DataSnapshot again;
  Require(again.Parse(copy.ToString()), "a snapshot of entries that were read can be read");
  for (const auto& check : checks) check(again);
}

void ReadSnapshot(std::string_view text) {
  DataSnapshot snapshot;
  if (!snapshot.Parse(text)) return;
  DataSnapshot copy;
  Require(copy.Parse(snapshot.ToString()) && copy.timestamp == snapshot.timestamp &&
              copy.revision == static_cast<int>(static_cast<uint32_t>(snapshot.revision) + 1),
          "a snapshot reads back as it was written");
  RoundTripEntries(snapshot, text);

  auto ownedFiles = std::make_unique<CountedFiles>();
  const CountedFiles& files = *ownedFiles;
  PersistentAssetProvider::SetImpl(std::move(ownedFiles));
  Prefs::DeleteAll();
  if (!Accepts([&] { snapshot.Apply(); })) {
    Require(engine::Preferences::Keys().empty() && files.writes == 0,
            "a refused snapshot writes nothing");
  }
}

void Snapshot(std::string_view input) {
  ReadSnapshot(input);
  // To reach beneath both layers of Base64, the input also stands for the entries in the clear.
  std::string entries, value;
  int colons = 0;
  for (const char character : std::string(input) + "|") {
    if (colons >= 3 && character != '|' && character != ';') {
      value += character;
      continue;
    }
    entries += ConvertUtil::StringToBase64(std::exchange(value, {})) + character;
    colons = character == '|' ? 0 : colons + (character == ':');
  }
  entries.pop_back();
  ReadSnapshot(ConvertUtil::StringToBase64(entries));
}

// The entries written back as a catalogue, under the keys that they are read from.
std::string CatalogueText(const PromotionControl::Entries& entries) {
  nlohmann::json list = nlohmann::json::array();
  for (const PromotionInfo& entry : entries) {
    list.push_back({{"a", entry.appBundleId},
                    {"i", entry.appId},
                    {"s", entry.appScheme},
                    {"w", entry.weight},
                    {"n", entry.appName},
                    {"d", entry.appDesc},
                    {"l", entry.appLink},
                    {"t", entry.imgThumb},
                    {"b", entry.imgBanner},
                    {"p", entry.imgPopup},
                    {"c", entry.vidClip},
                    {"r", static_cast<int>(entry.reward)},
                    {"e", entry.extra}});
  }
  return nlohmann::json{{"p", list}}.dump();
}

void Catalogue(std::string_view input) {
  const PromotionControl::Entries entries = PromotionControl::Parse(input);
  for (const PromotionInfo& entry : entries) {
    Require(entry.weight >= 1, "every app has a weight");
    Require(entry.appBundleId != DeviceUtil::GetApplicationID(), "the game is not listed");
  }
  Require(PromotionControl::Parse(CatalogueText(entries)) == entries,
          "a catalogue reads back as it was written");

  // Read from its cache file as the run's catalogue, which the widget draws from.
  const std::string cache = engine::CurrentRun().dataFolder + "/catalogue.json";
  std::ofstream(cache, std::ios::binary) << input;
  std::optional<bool> hasData;
  PromotionControl::FetchData(
      cache, engine::Callback<bool>::SelfContained([&hasData](bool answer) { hasData = answer; }));
  Require(hasData == !entries.empty() && PromotionControl::hasData() == !entries.empty(),
          "the run has the entries that were read");
  const auto listed = [&](const std::optional<PromotionInfo>& entry) {
    return entry && std::find(entries.begin(), entries.end(), *entry) != entries.end();
  };
  Require(entries.empty() ? !PromotionControl::Get(false) : listed(PromotionControl::Get(false)),
          "the widget draws a listed app");
  const std::optional<PromotionInfo> notInstalled = PromotionControl::Get(true);
  Require(!notInstalled || listed(notInstalled), "only a listed app is drawn");
  if (!entries.empty()) {
    Require(PromotionControl::Get(entries.back().appId)->appId == entries.back().appId,
            "an app is found by its id");
  }
}

// The round-trip text of a moment in UTC, by the Gregorian rules worked out here on their own.
std::string UtcText(int64_t unixSeconds, uint64_t milliseconds) {
  constexpr int64_t kDay = 86400;
  const int64_t days = (unixSeconds - (unixSeconds < 0 ? kDay - 1 : 0)) / kDay;
  const int64_t second = unixSeconds - days * kDay;
  // Counted in eras of 400 years from 0000-03-01, so that a leap day ends each year.
  const int64_t shifted = days + 719468;
  const int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
  const int64_t dayOfEra = shifted - era * 146097;
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  const int64_t day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
  const int64_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
  const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}0000Z", year, month, day,
                     second / 3600, second / 60 % 60, second % 60, milliseconds);
}

// The transmit time of a server's answer is the time answered, to the millisecond.
void TimeReply(std::string_view input) {
  const std::optional<DateTime> time = NTPService::ParseReply(input);
  constexpr int kServerMode = 4;
  if (input.size() < 48 || (input[0] & 7) != kServerMode || input[1] == 0) {
    return Require(!time, "only a server's answer carries a time");
  }
  const auto word = [&](size_t at) {
    uint64_t value = 0;
    for (size_t i = at; i < at + 4; ++i) value = value << 8 | static_cast<uint8_t>(input[i]);
    return value;
  };
  // 1900 was no leap year, so 1901 began 365 days after it; 1970 began 25,567 days after it.
  const uint64_t seconds = word(40);
  if (seconds < 365 * 86400) return Require(!time, "a time in 1900 is no time");
  Require(time.has_value(), "a server's time is taken");
  Require(time->ToString() == UtcText(static_cast<int64_t>(seconds) - int64_t{25567} * 86400,
                                      word(44) * 1000 >> 32),
          "the time is the one that the server sent");
  Require(DateTime::Parse(time->ToString()) == *time, "a time reads back as it was written");
  time->ToLocalTime();
}

std::vector<std::unique_ptr<BaseEncoding::Base>> MakeCodecs() {
  using namespace BaseEncoding;
  using StringGenerator::GetAlphabet;
  std::vector<std::unique_ptr<Base>> codecs;
  codecs.push_back(std::make_unique<Base32>());
  codecs.push_back(std::make_unique<ZBase32>());
  codecs.push_back(std::make_unique<Base64>());
  codecs.push_back(std::make_unique<Base85>());
  codecs.push_back(std::make_unique<Base85>(Base85::DefaultAlphabet, 0, true));
  codecs.push_back(std::make_unique<Base91>());
  codecs.push_back(std::make_unique<Base256>());
  codecs.push_back(std::make_unique<BaseN>("0123456789"));
  codecs.push_back(std::make_unique<BaseN>(GetAlphabet(200), 64, TextEncoding::Ascii, true));
  codecs.push_back(std::make_unique<BaseBigN>(StringGenerator::LettersAndDigits, 256));
  codecs.push_back(
      std::make_unique<BaseBigN>(GetAlphabet(94), 64, TextEncoding::Utf8, false, false, true));
  return codecs;
}

void UseTextCodecs(std::string_view input) {
  const std::string repaired = Utf8::Repair(input);
  Require(Utf8::Encode(Utf8::Decode(input)) == repaired && Utf8::Repair(repaired) == repaired,
          "repaired text is well-formed");
  Base27("0123456789ABCDEFGHIJKLMNOPQ").Decode(input);
  Accepts([&] { ConvertUtil::Base64ToString(input); });
  Accepts([&] { ConvertUtil::DecryptData(input); });
  const std::string& iv = ConvertUtil::JORVU_AES_IV();
  Require(ConvertUtil::DecryptData(ConvertUtil::EncryptData(input, iv), iv) == repaired,
          "what was encrypted decrypts");
}

// The first byte picks the codec.
void Codecs(std::string_view input) {
  static const auto codecs = MakeCodecs();
  if (input.empty()) return;
  const size_t choice = static_cast<uint8_t>(input[0] - 'a') % (codecs.size() + 1);
  input.remove_prefix(1);
  if (choice == codecs.size()) return UseTextCodecs(input);
  const BaseEncoding::Base& codec = *codecs[choice];
  // The last one takes quadratic time.
  if (choice == codecs.size() - 1) input = input.substr(0, 100);
  Accepts([&] { codec.DecodeToString(input); });
  const BaseEncoding::Bytes bytes(input.begin(), input.end());
  Require(codec.Decode(codec.Encode(bytes)) == bytes, "what was encoded decodes");
}

bool IsGameKey(std::string_view key) { return key.starts_with('_'); }

// The values written here as a sound save in UTF-16, with SQLite's own writer, load as they were.
// The input's user version (its last byte, at 63) picks the order as SQLite numbers them: 2 for
// little-endian and 3 for big-endian. In UTF-8 the game's own writer has shown it already.
void LoadAsWritten(const engine::SaveFile::Values& values, std::string_view input) {
  const int version = input.size() < 64 ? 0 : static_cast<uint8_t>(input[63]);
  if (version != 2 && version != 3) return;
  const char* encoding = version == 2 ? "UTF-16le" : "UTF-16be";
  engine::SaveFile::Values written;
  for (const auto& [key, value] : values) {
    // Texts that are not UTF-8 have no UTF-16 form.
    const auto* text = std::get_if<std::string>(&value);
    const bool encodes = Utf8::Repair(key) == key && (!text || Utf8::Repair(*text) == *text);
    if (encodes) written.emplace(key, value);
  }
  engine::Database file = engine::Database::InMemory();
  file.Run(fmt::format("PRAGMA encoding = '{}'", encoding).c_str());
  file.Run("CREATE TABLE preferences (key TEXT PRIMARY KEY, value) WITHOUT ROWID");
  file.Transaction([&] {
    for (const auto& [key, value] : written) {
      file.Run("INSERT INTO preferences VALUES (?, ?)", {key, value});
    }
  });
  engine::SaveFile::Values loaded;
  engine::SaveFile::ReadImage(file.Image(), loaded, IsGameKey);
  Require(loaded == written, "a sound save loads with the values that were written into it");
}

// A save as the game loads it when it starts: the schema, the rows, the integrity check, and then
// every value through its digest. Read in memory, as the disk adds nothing that an input reaches.
void SaveLoad(std::string_view input) {
  engine::SaveFile::Values loaded;
  engine::SaveFile::ReadImage(input, loaded, IsGameKey);
  for (const auto& [key, value] : loaded) Require(IsGameKey(key), "only the game's keys load");
  if (loaded.empty()) return;
  engine::SaveFile::Values again;
  Require(engine::SaveFile::ReadImage(engine::SaveFile::ImageOf(loaded), again, IsGameKey) ==
                  engine::Database::Reading::Read &&
              again == loaded,
          "what was loaded is written as the game's own file, and reads back as it was written");
  LoadAsWritten(loaded, input);

  engine::Preferences::DeleteAll();
  for (const auto& [key, value] : loaded) {
    if (const auto* whole = std::get_if<int64_t>(&value)) {
      engine::Preferences::SetInt(key, static_cast<int>(*whole));
    } else if (const auto* real = std::get_if<double>(&value)) {
      engine::Preferences::SetFloat(key, static_cast<float>(*real));
    } else if (const auto* text = std::get_if<std::string>(&value)) {
      engine::Preferences::SetString(key, *text);
    }
  }
  for (const auto& [key, value] : loaded) {
    if (Prefs::IsEncryptedKey(key)) continue;
    Prefs::GetValueType(key, engine::Preferences::GetString(key));
    Prefs::GetInt(key, -1);
    Prefs::GetFloat(key, -1);
    Prefs::GetString(key, "-");
  }
  // Each input starts where the last began. What stays would also be taken for a leak, and every
  // input checked again for one.
  engine::Preferences::DeleteAll();
}

// What a records file answers, as the game asks: its medals, and a page of each leaderboard.
struct Records {
  std::optional<std::vector<engine::AchievementProgress>> medals;
  std::optional<engine::LeaderboardPage> found, best;
  std::string player;

  bool operator==(const Records& other) const {
    const auto sameMedals = [](const auto& a, const auto& b) {
      return a.id == b.id && a.percent == b.percent && a.completed == b.completed;
    };
    const auto samePages = [](const auto& a, const auto& b) {
      const auto sameEntries = [](const engine::ScoreEntry& x, const engine::ScoreEntry& y) {
        return x.userId == y.userId && x.value == y.value && x.rank == y.rank && x.time == y.time;
      };
      return a.total == b.total && std::ranges::equal(a.entries, b.entries, sameEntries) &&
             a.own.has_value() == b.own.has_value() && (!a.own || sameEntries(*a.own, *b.own));
    };
    return medals.has_value() == other.medals.has_value() &&
           (!medals || std::ranges::equal(*medals, *other.medals, sameMedals)) &&
           found.has_value() == other.found.has_value() &&
           (!found || samePages(*found, *other.found)) &&
           best.has_value() == other.best.has_value() && (!best || samePages(*best, *other.best));
  }
};

// Each request is answered in the input phase of a later frame.
Records ReadRecords(const std::shared_ptr<std::string>& file) {
  engine::GamesService service(file);
  const auto answer = [] { engine::Application::On(engine::Phase::Input)(); };
  service.Activate(false);
  service.Authenticate({});
  answer();
  Records records;
  records.player = service.localUser().id;
  service.LoadAchievements(
      SocialAchieveKeys::AllAchieveKeys(),
      decltype(service)::Answer<std::vector<engine::AchievementProgress>>::SelfContained(
          [&](const auto& got) { records.medals = got; }));
  for (auto* page : {&records.found, &records.best}) {
    service.LoadPage(
        page == &records.found ? SocialAchieveKeys::LEADER_FIND : SocialAchieveKeys::LEADER_SCORE,
        1, 10,
        decltype(service)::Answer<engine::LeaderboardPage>::SelfContained(
            [page](const auto& got) { *page = got; }));
  }
  answer();
  return records;
}

// A records file as the games service opens it, in memory: what is found under a player or a
// medal is that one's, ranks follow the scores, and once the file has been opened it answers every
// request, the same at every opening. The first answers may differ from the later ones on a file
// whose index disagrees with its table, which only a full integrity check would see at the start:
// until a query meets such a row, the answers follow the index.
void RecordsLoad(std::string_view input) {
  const auto file = std::make_shared<std::string>(input);
  const Records first = ReadRecords(file);
  const Records second = ReadRecords(file);
  Require(second.medals && second.found && second.best,
          "once opened, the records answer every request");
  for (const Records* records : {&first, &second}) {
    if (records->medals) {
      const std::vector<std::string> ids = SocialAchieveKeys::AllAchieveKeys();
      auto asked = ids.begin();
      for (const engine::AchievementProgress& medal : *records->medals) {
        asked = std::find(asked, ids.end(), medal.id);
        Require(asked != ids.end(), "each medal is one asked for, in order");
      }
    }
    for (const auto* page : {&records->found, &records->best}) {
      if (!*page) continue;
      Require(!(*page)->own || (*page)->own->userId == records->player,
              "the player's own entry is the player's");
      Require((*page)->entries.size() <= 10 && (*page)->entries.size() <= (*page)->total,
              "a page holds what it was asked for");
      for (size_t i = 1; i < (*page)->entries.size(); ++i) {
        const engine::ScoreEntry &above = (*page)->entries[i - 1], &below = (*page)->entries[i];
        Require(above.value >= below.value && above.rank <= below.rank &&
                    (above.value == below.value) == (above.rank == below.rank),
                "ranks follow the scores");
      }
    }
  }
  Require(ReadRecords(file) == second, "the records read back as they were read");
}

const std::map<std::string, void (*)(std::string_view)> kReaders{
    {"achievements", Achievements}, {"catalogue", Catalogue},        {"codecs", Codecs},
    {"snapshot", Snapshot},         {"stored_arrays", StoredArrays}, {"time_reply", TimeReply},
    {"save_load", SaveLoad},        {"records_load", RecordsLoad}};

}  // namespace

// The settings are plain text, so the readers need no baked assets.
FuzzTarget::FuzzTarget(const std::string& name)
    : read(kReaders.contains(name) ? kReaders.at(name) : AssetReaders().at(name)),
      run({.assetsFolder = ASSET_SOURCES, .dataFolder = DATA_FOLDERS "/" + name}) {
  // The first digest stores the install's identifier, which no input should be blamed for.
  Prefs::SetInt("started", 1);
}
