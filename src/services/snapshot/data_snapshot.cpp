/*
 * Packs typed values into one text and moves them between that text and the device's stores. A
 * setter or Copy encodes a value into an entry, which Put files under its key; ToString joins the
 * entries behind a fresh header, and Parse splits such a text again. Apart from the header, values
 * stay encoded until a getter, CheckChangedValues or Apply needs them, so damage inside one shows
 * only then. WithPlace pairs each type with the calls that read and write it on the device.
 */
#include "services/snapshot/data_snapshot.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "core/text/string_util.h"
#include "core/text/utf8.h"
#include "engine/base/log.h"
#include "engine/prefs/preferences.h"
#include "storage/convert/convert_util.h"
#include "storage/files/asset_providers.h"
#include "storage/prefs/encrypted_player_prefs.h"

namespace Jorvu {
namespace {

namespace Guarded = EncryptedPlayerPrefs;
namespace Plain = engine::Preferences;
using ValueType = DataSnapshot::ValueType;

// The longest text that the preference store can pack into an array.
constexpr size_t kLongestElement = 255;

// Any class type other than std::string counts as an array here, so a std::string_view must be
// turned into a std::string before it is encoded.
template <class T>
constexpr bool kIsArray = std::is_class_v<T> && !std::is_same_v<T, std::string>;

// Array elements are encoded one by one before the join. Base64 uses none of ";", ":" and "|", so
// a text that contains them cannot break its entry apart.
template <class T>
std::string Encode(const T& value) {
  if constexpr (kIsArray<T>) {
    std::vector<std::string> elements;
    for (const auto& element : value) elements.push_back(Encode<typename T::value_type>(element));
    return StringUtil::Join(";", elements);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return ConvertUtil::StringToBase64(value);
  } else if constexpr (std::is_same_v<T, float>) {
    return Encode(engine::Format("{0:0.0000}", value));
  } else {
    // The braces make a bool 1 or 0, and refuse to compile for a type that could lose digits, such
    // as a wider integer.
    return Encode(std::to_string(int{value}));
  }
}

template <class T>
T Decode(std::string_view field) {
  if constexpr (kIsArray<T>) {
    T values;
    // An empty array encodes to an empty field, which must come back as no elements instead of
    // being split and decoded.
    if (field.empty()) return values;
    for (const std::string& element : StringUtil::Split(field, ';')) {
      values.push_back(Decode<typename T::value_type>(element));
    }
    return values;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return ConvertUtil::Base64ToBytes(field, true);
  } else if constexpr (std::is_same_v<T, float>) {
    return ParseFloat(Decode<std::string>(field));
  } else if constexpr (std::is_same_v<T, bool>) {
    // Any number but 1 reads as false.
    return Decode<int>(field) == 1;
  } else {
    return ParseInt(Decode<std::string>(field));
  }
}

template <class T>
std::string EntryText(std::string_view key, ValueType type, const T& value, bool isEncrypted) {
  return engine::Format("{0}:{1}:{2}:{3}", key, type, isEncrypted ? "1" : "0", Encode(value));
}

// An entry's text taken apart, with its value still encoded.
struct Fields {
  // The value is not decoded here, so a damaged one gets through and throws later in Decode. A
  // type number without an enumerator is kept as it is, and WithPlace then does nothing with it.
  explicit Fields(const std::string& text) {
    const std::vector<std::string> parts = StringUtil::Split(text, ':');
    if (parts.size() < 4)
      throw std::invalid_argument("The snapshot entry '" + parts[0] + "' is cut short.");
    item = {parts[0], static_cast<ValueType>(ParseInt(parts[1])), parts[2] == "1"};
    value = parts[3];
  }

  DataSnapshot::Item item;
  std::string value;
};

// A file is looked up by its path alone; its flag concerns only how the contents are read and
// written.
bool IsOnDevice(const DataSnapshot::Item& item) {
  if (item.type == ValueType::File) return PersistentAssetProvider::impl().IsExists(item.key);
  return item.isEncrypted ? Guarded::HasKey(item.key) : Plain::HasKey(item.key);
}

// Where the device keeps one item: calls `use` with a function that reads it and one that writes
// it. Does nothing for an unknown type.
template <class Use>
void WithPlace(const DataSnapshot::Item& item, Use use) {
  const std::string& key = item.key;
  const bool guarded = item.isEncrypted;
  // What the reader returns fixes the type that CheckChangedValues and Apply decode to. Both
  // functions hold copies, the key included, because Apply runs its writers after the item they
  // came from is gone.
  const auto scalar = [&](auto missing, auto getGuarded, auto setGuarded, auto get, auto set) {
    use([=] { return guarded ? getGuarded(key, missing) : get(key, missing); },
        [=](const auto& value) { guarded ? void(setGuarded(key, value)) : set(key, value); });
  };
  // Arrays use the guarded store whatever the item's flag says, which is why the array setters
  // record the flag as true.
  const auto array = [&](auto get, auto set) {
    use([=] { return get(key); }, [=](const auto& values) { set(key, values); });
  };
  switch (item.type) {
    case ValueType::Float:
      return scalar(0.0f, Guarded::GetFloat, Guarded::SetFloat, Plain::GetFloat, Plain::SetFloat);
    case ValueType::Int:
      return scalar(0, Guarded::GetInt, Guarded::SetInt, Plain::GetInt, Plain::SetInt);
    case ValueType::Bool:
      return scalar(false, Guarded::GetBool, Guarded::SetBool, PlayerPrefsExtension::GetBool,
                    PlayerPrefsExtension::SetBool);
    case ValueType::String:
      return scalar("", Guarded::GetString, Guarded::SetString, Plain::GetString, Plain::SetString);
    case ValueType::FloatArray: return array(Guarded::GetFloatArray, Guarded::SetFloatArray);
    case ValueType::IntArray: return array(Guarded::GetIntArray, Guarded::SetIntArray);
    case ValueType::BoolArray: return array(Guarded::GetBoolArray, Guarded::SetBoolArray);
    case ValueType::StringArray: return array(Guarded::GetStringArray, Guarded::SetStringArray);
    case ValueType::File:
      return use(
          [=] { return DataSnapshot::LoadFileContents(key, guarded); },
          [=](const std::string& text) { DataSnapshot::SaveFileContents(key, text, guarded); });
    case ValueType::Unknown: return;
  }
}

// Throws for what the device would refuse to store.
void CheckStorable(const Fields& entry) {
  const std::string& key = entry.item.key;
  if (entry.item.type == ValueType::File &&
      PersistentAssetProvider::impl().GetRealPath(key).empty()) {
    throw std::invalid_argument("A snapshot may not write the file '" + key + "'.");
  }
  if (entry.item.type != ValueType::StringArray) return;
  for (const std::string& element : Decode<std::vector<std::string>>(entry.value)) {
    // The length is counted in UTF-16 units and not in bytes: 200 letters "é" take 400 bytes in
    // UTF-8 but only 200 units, and pass.
    if (Utf8::CountUtf16Units(element) > kLongestElement) {
      throw std::invalid_argument("The snapshot entry '" + key + "' holds too long a text.");
    }
  }
}

}  // namespace

template <class T>
T DataSnapshot::Get(Key key) const {
  return HasKey(key) ? Decode<T>(Fields(GetValue(key)).value) : T();
}

template <class T>
bool DataSnapshot::Set(Key key, ValueType type, const T& value, bool isEncrypted) {
  if (key.find_first_of(":|") != Key::npos) return false;
  Put(key, EntryText(key, type, value, isEncrypted));
  return true;
}

bool DataSnapshot::Parse(std::string_view data) {
  storage.clear();
  positions.clear();
  if (data.empty()) return false;
  try {
    for (const std::string& piece : StringUtil::Split(Decode<std::string>(data), '|')) {
      const size_t keyEnd = piece.find(':');
      if (keyEnd == std::string::npos) throw std::invalid_argument("An entry has no key.");
      // A key that occurs twice keeps its first place and takes the later text.
      Put(piece.substr(0, keyEnd), piece);
    }
    revision = GetInt(PF_KEY_REVISION);
    timestamp = GetInt(PF_KEY_TIMESTAMP);
    return true;
  } catch (const std::exception& error) {
    engine::Log::Error(engine::Format("[JORVU::DataSnapshot] Parse:: {0}", error.what()));
    return false;
  }
}

std::string DataSnapshot::ToString() const {
  if (isEmpty()) return {};
  // The unsigned addition makes the largest int wrap round instead of overflowing. The member
  // itself is not changed, so a revision of 7 gives 8 in each call until the member is set anew.
  const auto nextRevision = static_cast<int>(static_cast<uint32_t>(revision) + 1);
  std::vector<std::string> pieces{EntryText(PF_KEY_REVISION, ValueType::Int, nextRevision, true),
                                  EntryText(PF_KEY_TIMESTAMP, ValueType::Int, timestamp, true)};
  for (const Entry& entry : storage) {
    // A parsed snapshot still holds its old header, which would win over the new one.
    if (entry.key != PF_KEY_REVISION && entry.key != PF_KEY_TIMESTAMP) pieces.push_back(entry.text);
  }
  return Encode(StringUtil::Join("|", pieces));
}

std::string DataSnapshot::GetValue(Key key) const {
  const auto found = positions.find(key);
  return found == positions.end() ? std::string() : storage[found->second].text;
}

void DataSnapshot::Remove(Key key) {
  const auto found = positions.find(key);
  if (found == positions.end()) return;
  // Copied out before the erase, which ends the iterator. Removing b from a, b, c, d then takes c
  // from 2 to 1 and d from 3 to 2, while a stays at 0.
  const size_t removed = found->second;
  positions.erase(found);
  storage.erase(storage.begin() + static_cast<std::ptrdiff_t>(removed));
  for (auto& [_, position] : positions) position -= position > removed ? 1 : 0;
}

void DataSnapshot::Put(Key key, std::string text) {
  // A new key gets storage.size(), the index that push_back then fills, so nothing may be added to
  // storage between the two steps.
  const auto [found, added] = positions.try_emplace(std::string(key), storage.size());
  if (added) {
    storage.push_back({std::string(key), std::move(text)});
  } else {
    storage[found->second].text = std::move(text);
  }
}

// The getters choose the decoded type by themselves and do not look at the type in the entry:
// GetString on an Int entry of 12 gives "12".
int DataSnapshot::GetInt(Key key) const { return Get<int>(key); }
float DataSnapshot::GetFloat(Key key) const { return Get<float>(key); }
bool DataSnapshot::GetBool(Key key) const { return Get<bool>(key); }
std::string DataSnapshot::GetString(Key key) const { return Get<std::string>(key); }
std::vector<int> DataSnapshot::GetIntArray(Key key) const { return Get<std::vector<int>>(key); }
std::vector<float> DataSnapshot::GetFloatArray(Key key) const {
  return Get<std::vector<float>>(key);
}
std::vector<bool> DataSnapshot::GetBoolArray(Key key) const { return Get<std::vector<bool>>(key); }
std::vector<std::string> DataSnapshot::GetStringArray(Key key) const {
  return Get<std::vector<std::string>>(key);
}

bool DataSnapshot::SetInt(Key key, int value, bool isEncrypted) {
  return Set(key, ValueType::Int, value, isEncrypted);
}
bool DataSnapshot::SetFloat(Key key, float value, bool isEncrypted) {
  return Set(key, ValueType::Float, value, isEncrypted);
}
bool DataSnapshot::SetBool(Key key, bool value, bool isEncrypted) {
  return Set(key, ValueType::Bool, value, isEncrypted);
}
bool DataSnapshot::SetString(Key key, std::string_view value, bool isEncrypted) {
  return Set(key, ValueType::String, std::string(value), isEncrypted);
}
bool DataSnapshot::SetFileContents(Key key, std::string_view contents, bool isEncrypted) {
  return Set(key, ValueType::File, std::string(contents), isEncrypted);
}
bool DataSnapshot::SetIntArray(Key key, const std::vector<int>& values) {
  return Set(key, ValueType::IntArray, values, true);
}
bool DataSnapshot::SetFloatArray(Key key, const std::vector<float>& values) {
  return Set(key, ValueType::FloatArray, values, true);
}
bool DataSnapshot::SetBoolArray(Key key, const std::vector<bool>& values) {
  return Set(key, ValueType::BoolArray, values, true);
}
bool DataSnapshot::SetStringArray(Key key, const std::vector<std::string>& values) {
  return Set(key, ValueType::StringArray, values, true);
}

bool DataSnapshot::Copy(Key key, ValueType type, bool isEncrypted) {
  const Item item{std::string(key), type, isEncrypted};
  bool copied = false;
  // Without this test a missing number or text would be copied as the reader's default value.
  if (IsOnDevice(item)) {
    WithPlace(item, [&](auto read, auto) { copied = Set(key, type, read(), isEncrypted); });
  }
  return copied;
}

std::vector<std::string> DataSnapshot::CheckChangedValues(const std::vector<Item>& items) const {
  std::vector<std::string> changed;
  for (const Item& item : items) {
    WithPlace(item, [&](auto read, auto) {
      const bool here = HasKey(item.key);
      // An item absent on both sides counts as unchanged. Values are read only when both sides
      // have one, and are compared decoded, in the type that the reader returns.
      if (here != IsOnDevice(item) || (here && read() != Get<decltype(read())>(item.key))) {
        changed.push_back(item.key);
      }
    });
  }
  return changed;
}

void DataSnapshot::Apply() const {
  // Checking and decoding finish for all entries before the first write, so a bad entry throws
  // while the device is still untouched. For this, each value is decoded when its lambda is made
  // and not when it runs.
  std::vector<std::function<void()>> writes;
  for (const Entry& entry : storage) {
    const Fields fields(entry.text);
    CheckStorable(fields);
    WithPlace(fields.item, [&](auto read, auto write) {
      writes.push_back([write, value = Decode<decltype(read())>(fields.value)] { write(value); });
    });
  }
  for (const auto& write : writes) write();
}

// The snapshot carries the decrypted text of an encrypted file, so loading and saving must use the
// same flag for the file to keep its form on the disk.
std::string DataSnapshot::LoadFileContents(const std::string& path, bool isEncrypted) {
  const std::string text = PersistentAssetProvider::impl().ReadText(path).value_or("");
  return isEncrypted ? ConvertUtil::DecryptData(text) : text;
}

void DataSnapshot::SaveFileContents(const std::string& path, std::string_view data,
                                    bool isEncrypted) {
  PersistentAssetProvider::impl().WriteText(
      path, isEncrypted ? ConvertUtil::EncryptData(data) : std::string(data));
}

}  // namespace Jorvu
