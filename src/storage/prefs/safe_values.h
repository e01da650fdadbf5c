#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/numbers/big_integer.h"

namespace Jorvu {

// Reads and writes one value of the preference store in the form that a sync mode asks for. Get
// takes its `value` as the default.
namespace SafeData {

enum class SyncMode {
  // Not stored.
  None,
  // A typed value with its digest.
  Normal,
  // An encrypted text with its digest.
  Encrypt,
};

int Get(std::string_view key, int value, SyncMode mode);
bool Get(std::string_view key, bool value, SyncMode mode);
float Get(std::string_view key, float value, SyncMode mode);
double Get(std::string_view key, double value, SyncMode mode);
std::string Get(std::string_view key, std::string_view value, SyncMode mode);
BigInteger Get(std::string_view key, const BigInteger& value, SyncMode mode);
void Set(std::string_view key, int value, SyncMode mode);
void Set(std::string_view key, bool value, SyncMode mode);
void Set(std::string_view key, float value, SyncMode mode);
void Set(std::string_view key, double value, SyncMode mode);
void Set(std::string_view key, std::string_view value, SyncMode mode);
void Set(std::string_view key, const BigInteger& value, SyncMode mode);

// A literal would otherwise be taken for a flag.
inline std::string Get(std::string_view key, const char* value, SyncMode mode) {
  return Get(key, std::string_view(value), mode);
}
inline void Set(std::string_view key, const char* value, SyncMode mode) {
  Set(key, std::string_view(value), mode);
}

}  // namespace SafeData

// A number that never lies in memory as itself, so that a memory editor cannot search for it. Each
// Set draws a new mask.
class MaskedNumber {
 public:
  int64_t Get() const { return static_cast<int64_t>(masked ^ mask); }
  void Set(int64_t value);

 private:
  uint64_t mask = 0;
  uint64_t masked = 0;
};

// What the value holders share: the key and the sync mode. A holder that is bound to a key loads
// the stored value when it is made, with its own as the default, writes it back, and from then on
// writes every change through.
class SafeHolder {
 protected:
  using SyncMode = SafeData::SyncMode;

  // Answers the stored value.
  template <class T>
  auto Bind(std::string newKey, SyncMode newMode, const T& defaultValue) {
    key = std::move(newKey);
    syncMode = newMode;
    return SafeData::Get(key, defaultValue, syncMode);
  }

  template <class T>
  T Store(const T& value) const {
    SafeData::Set(key, value, syncMode);
    return value;
  }

  std::string key;
  SyncMode syncMode = SyncMode::None;
};

// A masked counter.
class SafeInt : SafeHolder {
 public:
  SafeInt() = default;
  explicit SafeInt(int n, std::string key = {}, SafeData::SyncMode syncMode = SyncMode::None) {
    Init(n, std::move(key), syncMode);
  }
  SafeInt(std::string key, SafeData::SyncMode syncMode) : SafeInt(0, std::move(key), syncMode) {}

  void Init(int n, std::string newKey, SafeData::SyncMode newMode);
  int Get() const { return static_cast<int>(value.Get()); }
  int Reset(int n);
  // Wraps around at the ends of an int's range.
  int Incr(int amount);

 private:
  MaskedNumber value;
};

// A masked switch.
class SafeBool : SafeHolder {
 public:
  SafeBool() = default;
  explicit SafeBool(bool isTrue, std::string key = {},
                    SafeData::SyncMode syncMode = SyncMode::None) {
    Init(isTrue, std::move(key), syncMode);
  }
  SafeBool(std::string key, SafeData::SyncMode syncMode)
      : SafeBool(false, std::move(key), syncMode) {}

  void Init(bool isTrue, std::string newKey, SafeData::SyncMode newMode);
  bool Get() const { return value.Get() != 0; }
  bool Reset(bool isTrue);
  bool Toggle() { return Reset(!Get()); }

 private:
  MaskedNumber value;
};

// A masked fixed-point number, so that many small increments add up exactly. A value whose
// fixed-point form does not fit an int throws std::overflow_error and changes nothing.
class SafeFloat : SafeHolder {
 public:
  SafeFloat() = default;
  explicit SafeFloat(float n, std::string key = {}, SafeData::SyncMode syncMode = SyncMode::None) {
    Init(n, std::move(key), syncMode);
  }
  SafeFloat(std::string key, SafeData::SyncMode syncMode)
      : SafeFloat(0.0f, std::move(key), syncMode) {}

  void Init(float n, std::string newKey, SafeData::SyncMode newMode);
  float Get() const;
  // Stores and answers n itself, unrounded.
  float Reset(float n);
  float Incr(float n);
  bool Equal(float n) const;
  // The fixed-point factor; it must be positive.
  void SetPrecision(int factor);
  // The value in fixed point.
  int Calc() const { return static_cast<int>(sum.Get()); }

 private:
  static constexpr int kDefaultPrecision = 100000;

  MaskedNumber sum;
  int precision = kDefaultPrecision;
};

// A masked number kept to three decimals. One too large for that throws std::overflow_error.
class SafeDouble : SafeHolder {
 public:
  SafeDouble() = default;
  explicit SafeDouble(double n, std::string key = {},
                      SafeData::SyncMode syncMode = SyncMode::None) {
    Init(n, std::move(key), syncMode);
  }
  SafeDouble(std::string key, SafeData::SyncMode syncMode)
      : SafeDouble(0.0, std::move(key), syncMode) {}

  void Init(double n, std::string newKey, SafeData::SyncMode newMode);
  double Get() const { return static_cast<double>(thousandths.Get()) / 1000; }
  // Both answer the unrounded value.
  double Reset(double n);
  double Incr(double n) { return Reset(Get() + n); }
  bool Equal(double n) const { return Get() == n; }

 private:
  MaskedNumber thousandths;
};

// A text that, when bound, does not stay in memory at all: every Get reads the store.
class SafeString : SafeHolder {
 public:
  explicit SafeString(std::string_view n = {}, std::string key = {},
                      SafeData::SyncMode syncMode = SyncMode::None) {
    Init(n, std::move(key), syncMode);
  }

  void Init(std::string_view n, std::string newKey, SafeData::SyncMode newMode);
  std::string Get() const;
  std::string Reset(std::string_view n);

 private:
  std::string unboundText;
};

// A masked counter of any size.
class SafeBigInteger : SafeHolder {
 public:
  SafeBigInteger() = default;
  explicit SafeBigInteger(const BigInteger& n, std::string key = {},
                          SafeData::SyncMode syncMode = SyncMode::None) {
    Init(n, std::move(key), syncMode);
  }
  SafeBigInteger(std::string key, SafeData::SyncMode syncMode)
      : SafeBigInteger(BigInteger(), std::move(key), syncMode) {}

  void Init(const BigInteger& n, std::string newKey, SafeData::SyncMode newMode);
  BigInteger Get() const { return masked ^ mask; }
  BigInteger Reset(const BigInteger& n);
  BigInteger Incr(const BigInteger& amount) { return Reset(Get() + amount); }

 private:
  BigInteger mask;
  BigInteger masked;
};

}  // namespace Jorvu
