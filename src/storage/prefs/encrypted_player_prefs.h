#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "storage/time/date_time.h"

// The tamper-evident layer over the engine's preferences. A value lies readable under its key, and
// a companion key holds a digest of the key, the type, this install's identifier and the value.
//
// A read can write: a key that lacks its value or its digest is stored with the default. A value
// whose digest does not match reads as the default and stays as it is. Every Set answers its value.
namespace Jorvu::EncryptedPlayerPrefs {

inline constexpr std::string_view ENC_KEY_SUFFIX = "dbl_jv";
inline constexpr std::string_view ENC_KEY_SUFFIX_SPLIT = "_dbl_jv";
// The companion key: the value key and the suffix.
inline constexpr std::string_view ENC_KEY_FORMAT = "{0}_{1}";
// What the digest is made of: the value key, the type tag, the private key and the value's text.
inline constexpr std::string_view ENC_DATA_FORMAT = "{0}_{1}_{2}_{3}";

enum class ValueType {
  Unknown,
  Float,
  Int,
  Bool,
  String,
  FloatArray,
  IntArray,
  BoolArray,
  StringArray,
  Vector2,
  Vector3,
  Quaternion,
  Color,
  DateTime,
  TimeSpan,
  Vector2Array,
  Vector3Array,
  QuaternionArray,
  ColorArray,
  DateTimeArray,
  TimeSpanArray,
};

// The first byte of a packed array.
enum class ArrayType {
  Float,
  Int32,
  Bool,
  String,
  Vector2,
  Vector3,
  Quaternion,
  Color,
  DateTime,
  TimeSpan,
};

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
// Plain keys too.
void DeleteAll();

int GetInt(std::string_view key, int defaultValue = 0);
int SetInt(std::string_view key, int value);
float GetFloat(std::string_view key, float defaultValue = 0);
float SetFloat(std::string_view key, float value);
bool GetBool(std::string_view key, bool defaultValue = false);
bool SetBool(std::string_view key, bool value);
std::string GetString(std::string_view key, std::string_view defaultValue = {});
std::string SetString(std::string_view key, std::string_view value);

engine::Vec2 GetVector2(std::string_view key, engine::Vec2 defaultValue = {0, 0});
engine::Vec2 SetVector2(std::string_view key, engine::Vec2 value);
engine::Vec3 GetVector3(std::string_view key, engine::Vec3 defaultValue = {0, 0, 0});
engine::Vec3 SetVector3(std::string_view key, engine::Vec3 value);
engine::Quat GetQuaternion(std::string_view key, engine::Quat defaultValue = {1, 0, 0, 0});
engine::Quat SetQuaternion(std::string_view key, engine::Quat value);
engine::Color GetColor(std::string_view key, engine::Color defaultValue = engine::kClear);
engine::Color SetColor(std::string_view key, engine::Color value);
DateTime GetDateTime(std::string_view key, DateTime defaultValue = {});
DateTime SetDateTime(std::string_view key, DateTime value);
TimeSpan GetTimeSpan(std::string_view key, TimeSpan defaultValue = {});
TimeSpan SetTimeSpan(std::string_view key, TimeSpan value);

bool CheckEncryption(std::string_view key, std::string_view tag, std::string_view valueText);
void SaveEncryption(std::string_view key, std::string_view tag, std::string_view valueText);
// What the digest, or an array's first byte, says about a value given as text.
ValueType GetValueType(std::string_view key, std::string_view valueText);
// Whether the key names a companion, and the value key that a companion belongs to.
bool IsEncryptedKey(std::string_view key);
std::string DecryptKey(std::string_view key);

// Arrays are packed into one text each. One that is corrupt, or whose digest fails, logs an error
// and reads as empty. A text element of over 255 UTF-16 units cannot be packed: it throws
// std::length_error and nothing is written.
//
// Each operation is a function object, so that the ten element types share one definition:
// `GetIntArray(key)`, `GetIntArray(key, defaults)`, `GetIntArray(key, element, size)`,
// `SetIntArray(key, values)`, `AddIntArray(key, element, unique)`.

template <class T>
struct ArrayGetter {
  std::vector<T> operator()(std::string_view key, const std::vector<T>& defaultValue = {}) const;
  std::vector<T> operator()(std::string_view key, const T& defaultElement, int size) const;
};

template <class T>
struct ArraySetter {
  std::vector<T> operator()(std::string_view key, const std::vector<T>& values) const;
};

template <class T>
struct ArrayAdder {
  // With unique, an element that is already there is not added again.
  std::vector<T> operator()(std::string_view key, const T& element, bool unique = true) const;
};

inline constexpr ArrayGetter<int> GetIntArray;
inline constexpr ArrayGetter<float> GetFloatArray;
inline constexpr ArrayGetter<bool> GetBoolArray;
inline constexpr ArrayGetter<std::string> GetStringArray;
inline constexpr ArrayGetter<engine::Vec2> GetVector2Array;
inline constexpr ArrayGetter<engine::Vec3> GetVector3Array;
inline constexpr ArrayGetter<engine::Quat> GetQuaternionArray;
inline constexpr ArrayGetter<engine::Color> GetColorArray;
inline constexpr ArrayGetter<DateTime> GetDateTimeArray;
inline constexpr ArrayGetter<TimeSpan> GetTimeSpanArray;

inline constexpr ArraySetter<int> SetIntArray;
inline constexpr ArraySetter<float> SetFloatArray;
inline constexpr ArraySetter<bool> SetBoolArray;
inline constexpr ArraySetter<std::string> SetStringArray;
inline constexpr ArraySetter<engine::Vec2> SetVector2Array;
inline constexpr ArraySetter<engine::Vec3> SetVector3Array;
inline constexpr ArraySetter<engine::Quat> SetQuaternionArray;
inline constexpr ArraySetter<engine::Color> SetColorArray;
inline constexpr ArraySetter<DateTime> SetDateTimeArray;
inline constexpr ArraySetter<TimeSpan> SetTimeSpanArray;

inline constexpr ArrayAdder<int> AddIntArray;
inline constexpr ArrayAdder<float> AddFloatArray;
inline constexpr ArrayAdder<std::string> AddStringArray;
inline constexpr ArrayAdder<engine::Vec2> AddVector2Array;
inline constexpr ArrayAdder<engine::Vec3> AddVector3Array;
inline constexpr ArrayAdder<engine::Quat> AddQuaternionArray;
inline constexpr ArrayAdder<engine::Color> AddColorArray;
inline constexpr ArrayAdder<DateTime> AddDateTimeArray;
inline constexpr ArrayAdder<TimeSpan> AddTimeSpanArray;

}  // namespace Jorvu::EncryptedPlayerPrefs

// Flags in the plain preferences, without a digest.
namespace Jorvu::PlayerPrefsExtension {

void SetBool(std::string_view key, bool value);
bool GetBool(std::string_view key, bool defaultValue = false);

}  // namespace Jorvu::PlayerPrefsExtension
