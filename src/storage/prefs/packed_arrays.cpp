// The array operations of EncryptedPlayerPrefs. An array is stored as Base64 of a type byte and:
//   numbers, vectors, colours   four little-endian bytes for each component
//   flags                       a four-byte count, then one bit each, lowest first
//   texts, dates, time spans    one length byte each; the texts follow the Base64, after a "|"

#include <algorithm>
#include <array>
#include <bit>
#include <stdexcept>

#include "core/text/number_text.h"
#include "core/text/utf8.h"
#include "engine/base/log.h"
#include "storage/convert/convert_util.h"
#include "storage/prefs/encrypted_player_prefs.h"

namespace Jorvu::EncryptedPlayerPrefs {
namespace {

using ConvertUtil::Base64ToBytes;
using ConvertUtil::Int32Bytes;
using ConvertUtil::ReadInt32;

struct Kind {
  ArrayType type;
  const char* name;
};

// The pointer only picks the overload and is not read, so kKind can pass null. An element type
// without an overload here does not compile.
constexpr Kind KindOf(const float*) { return {ArrayType::Float, "Float"}; }
constexpr Kind KindOf(const int*) { return {ArrayType::Int32, "Int32"}; }
constexpr Kind KindOf(const bool*) { return {ArrayType::Bool, "Bool"}; }
constexpr Kind KindOf(const std::string*) { return {ArrayType::String, "String"}; }
constexpr Kind KindOf(const engine::Vec2*) { return {ArrayType::Vector2, "Vector2"}; }
constexpr Kind KindOf(const engine::Vec3*) { return {ArrayType::Vector3, "Vector3"}; }
constexpr Kind KindOf(const engine::Quat*) { return {ArrayType::Quaternion, "Quaternion"}; }
constexpr Kind KindOf(const engine::Color*) { return {ArrayType::Color, "Color"}; }
constexpr Kind KindOf(const DateTime*) { return {ArrayType::DateTime, "DateTime"}; }
constexpr Kind KindOf(const TimeSpan*) { return {ArrayType::TimeSpan, "TimeSpan"}; }

template <class T>
constexpr Kind kKind = KindOf(static_cast<const T*>(nullptr));

template <class T>
concept StoredAsText =
    std::is_same_v<T, std::string> || std::is_same_v<T, DateTime> || std::is_same_v<T, TimeSpan>;

// The components of a fixed-width element, in their stored order.
std::array<int*, 1> ComponentsOf(int& v) { return {&v}; }
// The pointers lead into the caller's element, so that the same loop shape serves Pack for reading
// and Unpack for writing. Their order is part of the stored form: a swap would misread arrays
// already saved.
std::array<float*, 1> ComponentsOf(float& v) { return {&v}; }
std::array<float*, 2> ComponentsOf(engine::Vec2& v) { return {&v.x, &v.y}; }
std::array<float*, 3> ComponentsOf(engine::Vec3& v) { return {&v.x, &v.y, &v.z}; }
std::array<float*, 4> ComponentsOf(engine::Quat& v) { return {&v.x, &v.y, &v.z, &v.w}; }
std::array<float*, 4> ComponentsOf(engine::Color& v) { return {&v.r, &v.g, &v.b, &v.a}; }

template <class T>
std::string TypeByte() {
  return std::string(1, static_cast<char>(kKind<T>.type));
}

std::string ToBase64(std::string_view bytes) { return ConvertUtil::StringToBase64(bytes, false); }

void LogError(std::string_view operation, std::string_view problem) {
  engine::Log::Error(engine::Format("[JORVU::EncryptedPlayerPrefs] {0}:: {1}", operation, problem));
}

// Turns damage into a log entry and an empty list. Nothing is written, so the stored text stays as
// it was.
template <class T>
std::vector<T> Corrupt(std::string_view operation, std::string_view key) {
  LogError(operation, engine::Format("Corrupt preference file for {0}. The save's value for {0} is "
                                     "not a list that the game can read, so the game goes on "
                                     "with the value it starts with.",
                                     key));
  return {};
}

template <class T>
struct Packer {
  static std::string Pack(const std::vector<T>& values) {
    std::string bytes = TypeByte<T>();
    for (T value : values) {
      for (const auto* component : ComponentsOf(value)) {
        // The cast moves the bit pattern and does not convert the number, so a float comes back
        // exactly, negative zero included.
        bytes += Int32Bytes(std::bit_cast<int32_t>(*component));
      }
    }
    return ToBase64(bytes);
  }

  static std::vector<T> Unpack(std::string_view key, std::string_view text) {
    const std::string bytes = Base64ToBytes(text);
    T value{};
    const size_t width = 4 * ComponentsOf(value).size();
    // Elements lie back to back without a count, so the length has to prove them whole: two Vec2
    // take 1 + 2 * 8 = 17 bytes, and 17 % 8 = 1. An empty array, the type byte alone, passes too;
    // no bytes at all leave 0 and fail.
    if (bytes.size() % width != 1) return Corrupt<T>("GetArray<T>", key);
    // Comes after the length test, so a wrong type is named only if its length happens to fit.
    // Read as Vec2, two floats (9 % 8 = 1) get this message, while three (13 % 8 = 5) count as
    // corrupt.
    if (!bytes.starts_with(TypeByte<T>())) {
      LogError("GetArray<T>", engine::Format("{0} is not a {1} array", key, kKind<T>.name));
      return {};
    }
    std::vector<T> values;
    for (auto rest = std::string_view(bytes).substr(1); !rest.empty(); values.push_back(value)) {
      for (auto* component : ComponentsOf(value)) {
        *component = std::bit_cast<std::remove_pointer_t<decltype(component)>>(ReadInt32(rest));
        rest.remove_prefix(4);
      }
    }
    return values;
  }
};

template <>
struct Packer<bool> {
  static constexpr size_t kHeaderSize = 5;
  // Flags past the stored bytes read as false, but a count this far out is damage.
  static constexpr size_t kMostMissingFlags = 1 << 16;

  static std::string Pack(const std::vector<bool>& values) {
    std::string bytes = TypeByte<bool>() + Int32Bytes(static_cast<int32_t>(values.size()));
    // The last byte may be partly used, hence the stored count: 9 flags take (9 + 7) / 8 = 2
    // bytes. The added bytes are zero, so the loop has only to set bits.
    bytes.resize(kHeaderSize + (values.size() + 7) / 8);
    for (size_t i = 0; i < values.size(); ++i) {
      // The remainder binds tighter than the shift: flag 9 goes to bit 1 of byte 5 + 1 = 6.
      bytes[kHeaderSize + i / 8] |= static_cast<char>(values[i] << i % 8);
    }
    return ToBase64(bytes);
  }

  static std::vector<bool> Unpack(std::string_view key, std::string_view text) {
    const std::string bytes = Base64ToBytes(text);
    if (bytes.size() < kHeaderSize) return Corrupt<bool>("GetBoolArray", key);
    const int32_t count = ReadInt32(std::string_view(bytes).substr(1));
    // Must come before the cast below, which would turn -1 into a huge size.
    if (count < 0) throw std::invalid_argument("A flag array has a negative count.");
    const size_t stored = (bytes.size() - kHeaderSize) * 8;
    // Also bounds the allocation below: with 2 stored bytes, a count up to 16 + 65536 = 65552 is
    // accepted.
    if (static_cast<size_t>(count) > stored + kMostMissingFlags) {
      return Corrupt<bool>("GetBoolArray", key);
    }
    std::vector<bool> values(count);
    // Stops at the shorter of the two, so padding bits are ignored and flags with no stored byte
    // stay false.
    for (size_t i = 0; i < std::min(stored, values.size()); ++i) {
      values[i] = bytes[kHeaderSize + i / 8] >> i % 8 & 1;
    }
    return values;
  }
};

template <StoredAsText T>
struct Packer<T> {
  static std::string Pack(const std::vector<T>& values) {
    std::string header = TypeByte<T>();
    std::string texts;
    for (const T& value : values) {
      // Stray bytes of two neighbours could otherwise join into one character.
      const std::string text = Utf8::Repair(ToText(value));
      // Lengths count UTF-16 units, not bytes: "é" has two bytes but counts 1, and an emoji of
      // four bytes counts 2.
      const size_t length = Utf8::CountUtf16Units(text);
      // A length has one byte to fit in. The throw comes before SetString runs, so the array
      // already stored survives it.
      if (length > UINT8_MAX) throw std::length_error("An array element is over 255 units long.");
      header += static_cast<char>(length);
      texts += text;
    }
    // Base64 has no bar, so the first one ends the header, and the texts may hold bars of their
    // own.
    return ToBase64(header) + "|" + texts;
  }

  static std::vector<T> Unpack(std::string_view key, std::string_view text) {
    const std::string operation = engine::Format("Get{0}Array", kKind<T>.name);
    const size_t bar = text.find('|');
    // The type byte alone takes four characters of padded Base64, so even an empty array has its
    // bar no sooner than position 4.
    if (bar == std::string_view::npos || bar < 4) return Corrupt<T>(operation, key);
    const std::string header = Base64ToBytes(text.substr(0, bar));
    text.remove_prefix(bar + 1);
    std::vector<T> values;
    for (size_t i = 1; i < header.size(); ++i) {
      // Unsigned, or a length over 127 would turn negative where char is signed. If no size comes
      // back, the elements already read are dropped as well.
      const auto size = Utf8::BytesOfUtf16Units(text, static_cast<uint8_t>(header[i]));
      if (!size) return Corrupt<T>(operation, key);
      if constexpr (std::is_same_v<T, std::string>) {
        values.emplace_back(text.substr(0, *size));
      } else {
        // Parse throws on a text that is no date or time span, and that goes on to the caller
        // instead of ending in Corrupt.
        values.push_back(T::Parse(text.substr(0, *size)));
      }
      text.remove_prefix(*size);
    }
    return values;
  }
};

}  // namespace

// The packing finishes before the store is touched. The answer is the list as given, so its texts
// are not the repaired ones.
template <class T>
std::vector<T> ArraySetter<T>::operator()(std::string_view key,
                                          const std::vector<T>& values) const {
  SetString(key, Packer<T>::Pack(values));
  return values;
}

// A missing key is filled with the default at once, so the next read finds it stored.
template <class T>
std::vector<T> ArrayGetter<T>::operator()(std::string_view key,
                                          const std::vector<T>& defaultValue) const {
  return HasKey(key) ? Packer<T>::Unpack(key, GetString(key)) : ArraySetter<T>()(key, defaultValue);
}

template <class T>
std::vector<T> ArrayGetter<T>::operator()(std::string_view key, const T& defaultElement,
                                          int size) const {
  return (*this)(key, std::vector<T>(std::max(0, size), defaultElement));
}

// Unpacks and repacks the whole array for one new element, so the cost grows with its length. With
// unique set, an element found equal ends the call without a write.
template <class T>
std::vector<T> ArrayAdder<T>::operator()(std::string_view key, const T& element,
                                         bool unique) const {
  std::vector<T> values = ArrayGetter<T>()(key);
  if (unique && std::find(values.begin(), values.end(), element) != values.end()) return values;
  values.push_back(element);
  return ArraySetter<T>()(key, values);
}

// The member bodies and the Packers are defined here, so other files can link only to the types
// listed.
template struct ArrayGetter<int>;
template struct ArrayGetter<float>;
template struct ArrayGetter<bool>;
template struct ArrayGetter<std::string>;
template struct ArrayGetter<engine::Vec2>;
template struct ArrayGetter<engine::Vec3>;
template struct ArrayGetter<engine::Quat>;
template struct ArrayGetter<engine::Color>;
template struct ArrayGetter<DateTime>;
template struct ArrayGetter<TimeSpan>;

template struct ArraySetter<int>;
template struct ArraySetter<float>;
template struct ArraySetter<bool>;
template struct ArraySetter<std::string>;
template struct ArraySetter<engine::Vec2>;
template struct ArraySetter<engine::Vec3>;
template struct ArraySetter<engine::Quat>;
template struct ArraySetter<engine::Color>;
template struct ArraySetter<DateTime>;
template struct ArraySetter<TimeSpan>;

template struct ArrayAdder<int>;
template struct ArrayAdder<float>;
template struct ArrayAdder<std::string>;
template struct ArrayAdder<engine::Vec2>;
template struct ArrayAdder<engine::Vec3>;
template struct ArrayAdder<engine::Quat>;
template struct ArrayAdder<engine::Color>;
template struct ArrayAdder<DateTime>;
template struct ArrayAdder<TimeSpan>;

}  // namespace Jorvu::EncryptedPlayerPrefs
