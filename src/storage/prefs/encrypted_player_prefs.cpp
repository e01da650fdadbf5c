/*
 * Stores values readable in the engine's preferences and vouches for each with an MD5 digest under
 * a companion key. Bools travel as ints, vectors, quaternions and colors as float arrays, dates
 * and time spans as strings, so the digest work stays in a few basic getters and setters. A setter
 * saves the digest and then the value; a getter first asks HasKey, stores the default if either
 * half is absent, and otherwise recomputes the digest from what it read.
 */
#include "storage/prefs/encrypted_player_prefs.h"

#include <iterator>
#include <optional>
#include <stdexcept>

#include "core/text/number_text.h"
#include "engine/base/per_run.h"
#include "engine/prefs/preferences.h"
#include "storage/convert/convert_util.h"
#include "storage/convert/storage_settings.h"
#include "storage/device/device_util.h"

namespace Jorvu::EncryptedPlayerPrefs {
namespace {

namespace Preferences = engine::Preferences;

// The tag is part of the digest, so a 1 saved by SetInt does not verify as the float 1. Changing a
// tag's text would make the digests already saved with it fail.
constexpr std::string_view kIntTag = "int";
constexpr std::string_view kFloatTag = "float";
constexpr std::string_view kStringTag = "string";

// If the configured text or the device identifier changes, digests saved earlier no longer match
// and their values read as defaults.
struct PrivateKey {
  const std::string text =
      StorageSettings::instance().digestText + "_" + DeviceUtil::GetUniqueIdentifier();
};

// The key "score" gives "score_dbl_jv", the form that IsEncryptedKey and DecryptKey rely on.
std::string CompanionOf(std::string_view key) {
  return engine::Format(ENC_KEY_FORMAT, key, ENC_KEY_SUFFIX);
}

// For key "score", tag "int" and value 5 the hashed text is "score_int_", the private key's text,
// then "_5".
std::string DigestOf(std::string_view key, std::string_view tag, std::string_view valueText) {
  return ConvertUtil::MD5Sum(
      engine::Format(ENC_DATA_FORMAT, key, tag, engine::PerRun<PrivateKey>().text, valueText));
}

// A value that fails its digest is read as the default, and the save as it was found is kept before
// the game writes over it.
template <class T>
T Verified(std::string_view key, std::string_view tag, T stored, T defaultValue) {
  // The digest covers text, so the value must be turned into text here exactly as its setter did
  // it.
  if (CheckEncryption(key, tag, ToText(stored))) return stored;
  Preferences::KeepFoundCopy(key);
  return defaultValue;
}

// The defaults again when the stored array is shorter than they are.
std::vector<float> GetComponents(std::string_view key, const std::vector<float>& defaults) {
  // An array that fails its check reads as empty, which is also too short, so callers may index as
  // many elements as they passed defaults. A longer stored array is returned whole, and its extra
  // elements are ignored by the callers.
  const std::vector<float> stored = GetFloatArray(key, defaults);
  return stored.size() < defaults.size() ? defaults : stored;
}

// T needs a ToString whose text its own Parse can read. A missing key is stored with the default's
// text.
template <class T>
T GetParsed(std::string_view key, const T& defaultValue) {
  if (!HasKey(key)) {
    SetString(key, defaultValue.ToString());
    return defaultValue;
  }
  const std::string text = GetString(key);
  // GetString answers an empty text when the digest fails, so that case ends in the default too
  // and Parse is not given an empty text.
  return text.empty() ? defaultValue : T::Parse(text);
}

// Tells the element type of a packed array from its first byte, or gives nothing when the text is
// no such array.
std::optional<ValueType> PackedArrayType(std::string_view text) {
  // In the order of ArrayType.
  constexpr ValueType kTypes[] = {ValueType::FloatArray,      ValueType::IntArray,
                                  ValueType::BoolArray,       ValueType::StringArray,
                                  ValueType::Vector2Array,    ValueType::Vector3Array,
                                  ValueType::QuaternionArray, ValueType::ColorArray,
                                  ValueType::DateTimeArray,   ValueType::TimeSpanArray};
  try {
    // Only the part before the first '|' is decoded; without a '|' find gives npos and the whole
    // text is taken. A first byte of 1 then selects IntArray, and 10 or more selects nothing.
    const std::string bytes = ConvertUtil::Base64ToBytes(text.substr(0, text.find('|')));
    if (bytes.empty() || static_cast<uint8_t>(bytes[0]) >= std::size(kTypes)) return std::nullopt;
    return kTypes[static_cast<uint8_t>(bytes[0])];
  } catch (const std::invalid_argument&) {
    // Text that cannot be decoded is an ordinary value, not an error, and GetValueType goes on to
    // its string check.
    return std::nullopt;
  }
}

}  // namespace

// Both halves must exist. A plain value without a companion counts as missing, so the next getter
// call replaces it with the default.
bool HasKey(std::string_view key) {
  return Preferences::HasKey(key) && Preferences::HasKey(CompanionOf(key));
}

void DeleteKey(std::string_view key) {
  Preferences::DeleteKey(key);
  Preferences::DeleteKey(CompanionOf(key));
}

void DeleteAll() { Preferences::DeleteAll(); }

int GetInt(std::string_view key, int defaultValue) {
  if (!HasKey(key)) return SetInt(key, defaultValue);
  return Verified(key, kIntTag, Preferences::GetInt(key), defaultValue);
}

int SetInt(std::string_view key, int value) {
  SaveEncryption(key, kIntTag, ToText(value));
  Preferences::SetInt(key, value);
  return value;
}

float GetFloat(std::string_view key, float defaultValue) {
  if (!HasKey(key)) return SetFloat(key, defaultValue);
  return Verified(key, kFloatTag, Preferences::GetFloat(key), defaultValue);
}

float SetFloat(std::string_view key, float value) {
  SaveEncryption(key, kFloatTag, ToText(value));
  Preferences::SetFloat(key, value);
  return value;
}

// Only a stored 1 reads as true; a verified 2 would read as false.
bool GetBool(std::string_view key, bool defaultValue) { return GetInt(key, defaultValue) == 1; }
bool SetBool(std::string_view key, bool value) { return SetInt(key, value) == 1; }

std::string GetString(std::string_view key, std::string_view defaultValue) {
  if (!HasKey(key)) return SetString(key, defaultValue);
  return Verified(key, kStringTag, Preferences::GetString(key), std::string(defaultValue));
}

std::string SetString(std::string_view key, std::string_view value) {
  SaveEncryption(key, kStringTag, value);
  Preferences::SetString(key, value);
  return std::string(value);
}

engine::Vec2 GetVector2(std::string_view key, engine::Vec2 defaultValue) {
  const auto v = GetComponents(key, {defaultValue.x, defaultValue.y});
  return {v[0], v[1]};
}

engine::Vec2 SetVector2(std::string_view key, engine::Vec2 value) {
  SetFloatArray(key, {value.x, value.y});
  return value;
}

engine::Vec3 GetVector3(std::string_view key, engine::Vec3 defaultValue) {
  const auto v = GetComponents(key, {defaultValue.x, defaultValue.y, defaultValue.z});
  return {v[0], v[1], v[2]};
}

engine::Vec3 SetVector3(std::string_view key, engine::Vec3 value) {
  SetFloatArray(key, {value.x, value.y, value.z});
  return value;
}

engine::Quat GetQuaternion(std::string_view key, engine::Quat defaultValue) {
  const auto v =
      GetComponents(key, {defaultValue.x, defaultValue.y, defaultValue.z, defaultValue.w});
  // Quat takes w first, while the array holds x, y, z, w. The identity {1, 0, 0, 0} is therefore
  // stored as 0, 0, 0, 1, and this order must stay the mirror of SetQuaternion.
  return {v[3], v[0], v[1], v[2]};
}

engine::Quat SetQuaternion(std::string_view key, engine::Quat value) {
  SetFloatArray(key, {value.x, value.y, value.z, value.w});
  return value;
}

engine::Color GetColor(std::string_view key, engine::Color defaultValue) {
  const auto v =
      GetComponents(key, {defaultValue.r, defaultValue.g, defaultValue.b, defaultValue.a});
  return {v[0], v[1], v[2], v[3]};
}

engine::Color SetColor(std::string_view key, engine::Color value) {
  SetFloatArray(key, {value.r, value.g, value.b, value.a});
  return value;
}

DateTime GetDateTime(std::string_view key, DateTime defaultValue) {
  return GetParsed(key, defaultValue);
}

DateTime SetDateTime(std::string_view key, DateTime value) {
  SetString(key, value.ToString());
  return value;
}

TimeSpan GetTimeSpan(std::string_view key, TimeSpan defaultValue) {
  return GetParsed(key, defaultValue);
}

TimeSpan SetTimeSpan(std::string_view key, TimeSpan value) {
  SetString(key, value.ToString());
  return value;
}

bool CheckEncryption(std::string_view key, std::string_view tag, std::string_view valueText) {
  return Preferences::GetString(CompanionOf(key)) == DigestOf(key, tag, valueText);
}

void SaveEncryption(std::string_view key, std::string_view tag, std::string_view valueText) {
  Preferences::SetString(CompanionOf(key), DigestOf(key, tag, valueText));
}

// Tries the tags one by one until a digest matches. The text "5" can belong to a float or an int,
// and only the tag hashed with it tells which. Without a companion there is nothing to compare, so
// the type is Unknown.
ValueType GetValueType(std::string_view key, std::string_view valueText) {
  if (!Preferences::HasKey(CompanionOf(key))) return ValueType::Unknown;
  if (CheckEncryption(key, kFloatTag, valueText)) return ValueType::Float;
  if (CheckEncryption(key, kIntTag, valueText)) return ValueType::Int;
  // The type byte decides here, not the digest, and it is asked before the string tag because
  // arrays are texts as well.
  if (const auto arrayType = PackedArrayType(valueText)) return *arrayType;
  return CheckEncryption(key, kStringTag, valueText) ? ValueType::String : ValueType::Unknown;
}

bool IsEncryptedKey(std::string_view key) { return key.ends_with(ENC_KEY_SUFFIX); }

// Cuts at the first "_dbl_jv", so "score_dbl_jv" gives "score". A key without it comes back whole,
// since substr accepts npos as the length.
std::string DecryptKey(std::string_view key) {
  return std::string(key.substr(0, key.find(ENC_KEY_SUFFIX_SPLIT)));
}

}  // namespace Jorvu::EncryptedPlayerPrefs

namespace Jorvu {

// Writes no companion, so a key saved only here is missing to the digest-checked getters.
void PlayerPrefsExtension::SetBool(std::string_view key, bool value) {
  engine::Preferences::SetInt(key, value);
}

// Unlike the digest-checked GetBool, this leaves a missing key unwritten.
bool PlayerPrefsExtension::GetBool(std::string_view key, bool defaultValue) {
  return engine::Preferences::HasKey(key) ? engine::Preferences::GetInt(key) == 1 : defaultValue;
}

}  // namespace Jorvu
