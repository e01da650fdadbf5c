/*
 * Loads and saves single game values and keeps the numbers among them masked in memory. A holder's
 * Init binds its key and sync mode, which reads the stored value with the given one as default,
 * and hands the result to Reset, which masks and stores it again. Binding has to come first,
 * because Store and SafeString::Get go by the key and mode that it sets. Flags are stored as ints,
 * doubles and big integers as text.
 */
#include "storage/prefs/safe_values.h"

#include <cmath>
#include <stdexcept>

#include "core/math/math_util.h"
#include "core/text/number_text.h"
#include "engine/base/per_run.h"
#include "engine/base/random.h"
#include "storage/convert/convert_util.h"
#include "storage/prefs/encrypted_player_prefs.h"

namespace Jorvu {
namespace {

namespace Prefs = EncryptedPlayerPrefs;
using SafeData::SyncMode;

// Up to here a double tells every thousandth apart.
constexpr double kLargestSafeDouble = 1e12;

// Masks have a generator of their own, so that they never shift the draws of the game's rules.
struct MaskSource {
  engine::Rng rng{engine::Random::FreshSeed()};
};

uint64_t NextMask() { return engine::PerRun<MaskSource>().rng.Next(); }

// Rounds for the store and for memory alike, so that the two agree: 2.3456 becomes 2.346 in both.
std::string ThreeDecimals(double value) { return engine::Format("{0:0.000}", value); }

int ToFixedPoint(float n, int precision) { return RoundToInt(n * static_cast<float>(precision)); }

double ParseDouble(std::string_view text) {
  const std::optional<double> value = TryParseNumber<double>(text);
  if (!value) ThrowNotANumber(text);
  return *value;
}

// The empty text stands for a missing key and for a failed cipher alike. Callers parse the answer
// outside this try, so a decrypted text that is no number is not caught here.
std::string GetDecrypted(std::string_view key, std::string_view defaultText) {
  const std::string stored = Prefs::GetString(key);
  if (stored.empty()) return std::string(defaultText);
  try {
    return ConvertUtil::DecryptData(stored, ConvertUtil::JORVU_AES_IV(), false);
  } catch (const std::exception&) {
    return std::string(defaultText);
  }
}

// The empty text, which reads back as the default, when the cipher fails.
std::string Encrypted(std::string_view text) {
  try {
    return ConvertUtil::EncryptData(text, ConvertUtil::JORVU_AES_IV(), false);
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

std::string SafeData::Get(std::string_view key, std::string_view value, SyncMode mode) {
  if (mode == SyncMode::None) return std::string(value);
  return mode == SyncMode::Normal ? Prefs::GetString(key, value) : GetDecrypted(key, value);
}

int SafeData::Get(std::string_view key, int value, SyncMode mode) {
  if (mode == SyncMode::None) return value;
  return mode == SyncMode::Normal ? Prefs::GetInt(key, value)
                                  : ParseInt(GetDecrypted(key, ToText(value)));
}

// Only a stored 1 is true; a stored 2 reads as false.
bool SafeData::Get(std::string_view key, bool value, SyncMode mode) {
  return Get(key, int{value}, mode) == 1;
}

float SafeData::Get(std::string_view key, float value, SyncMode mode) {
  if (mode == SyncMode::None) return value;
  return mode == SyncMode::Normal ? Prefs::GetFloat(key, value)
                                  : ParseFloat(GetDecrypted(key, ToText(value)));
}

// In the stored modes the default goes through the text too, so 0.12345 comes back as 0.123;
// without a store it comes back unrounded.
double SafeData::Get(std::string_view key, double value, SyncMode mode) {
  return mode == SyncMode::None ? value : ParseDouble(Get(key, ThreeDecimals(value), mode));
}

BigInteger SafeData::Get(std::string_view key, const BigInteger& value, SyncMode mode) {
  return mode == SyncMode::None ? value : BigInteger::Parse(Get(key, value.ToString(), mode));
}

void SafeData::Set(std::string_view key, std::string_view value, SyncMode mode) {
  if (mode == SyncMode::Normal) Prefs::SetString(key, value);
  if (mode == SyncMode::Encrypt) Prefs::SetString(key, Encrypted(value));
}

void SafeData::Set(std::string_view key, int value, SyncMode mode) {
  if (mode == SyncMode::Normal) Prefs::SetInt(key, value);
  // The text form selects the overload for texts, which encrypts it; passing the int would call
  // this method again without end.
  if (mode == SyncMode::Encrypt) Set(key, ToText(value), mode);
}

void SafeData::Set(std::string_view key, bool value, SyncMode mode) { Set(key, int{value}, mode); }

void SafeData::Set(std::string_view key, float value, SyncMode mode) {
  if (mode == SyncMode::Normal) Prefs::SetFloat(key, value);
  if (mode == SyncMode::Encrypt) Set(key, ToText(value), mode);
}

void SafeData::Set(std::string_view key, double value, SyncMode mode) {
  Set(key, ThreeDecimals(value), mode);
}

void SafeData::Set(std::string_view key, const BigInteger& value, SyncMode mode) {
  Set(key, value.ToString(), mode);
}

// With mask 3, a value of 5 is kept as 5 ^ 3 = 6, and Get undoes it: 6 ^ 3 = 5.
void MaskedNumber::Set(int64_t value) {
  mask = NextMask();
  masked = static_cast<uint64_t>(value) ^ mask;
}

void SafeInt::Init(int n, std::string newKey, SyncMode newMode) {
  Reset(Bind(std::move(newKey), newMode, n));
}

int SafeInt::Reset(int n) {
  value.Set(n);
  return Store(n);
}

int SafeInt::Incr(int amount) {
  // Unsigned sums wrap by rule, where a signed overflow would be undefined: the largest int plus 1
  // gives the smallest.
  return Reset(static_cast<int>(static_cast<unsigned>(Get()) + static_cast<unsigned>(amount)));
}

void SafeBool::Init(bool isTrue, std::string newKey, SyncMode newMode) {
  Reset(Bind(std::move(newKey), newMode, isTrue));
}

bool SafeBool::Reset(bool isTrue) {
  value.Set(isTrue);
  return Store(isTrue);
}

void SafeFloat::Init(float n, std::string newKey, SyncMode newMode) {
  precision = kDefaultPrecision;
  Reset(Bind(std::move(newKey), newMode, n));
}

float SafeFloat::Get() const { return static_cast<float>(Calc()) / static_cast<float>(precision); }

float SafeFloat::Reset(float n) {
  // Runs before Store, so a value that does not fit throws while memory and store are still
  // unchanged.
  sum.Set(ToFixedPoint(n, precision));
  return Store(n);
}

float SafeFloat::Incr(float n) {
  // Added as doubles, so that a sum past an int's range reaches RoundToInt's check and does not
  // wrap. At the default precision 0.1 adds 10000, and ten of them make exactly 1.
  sum.Set(RoundToInt(static_cast<double>(Calc()) + ToFixedPoint(n, precision)));
  return Store(Get());
}

bool SafeFloat::Equal(float n) const { return Calc() == ToFixedPoint(n, precision); }

void SafeFloat::SetPrecision(int factor) {
  if (factor <= 0) throw std::invalid_argument("A precision must be positive.");
  // Read under the old factor, which changes only once the new sum is set. From 100000 to 100, a
  // value of 1.25 goes from 125000 to 125; with the factor changed first, it would be read as
  // 1250.
  const float current = Get();
  sum.Set(ToFixedPoint(current, factor));
  precision = factor;
  Store(current);
}

void SafeDouble::Init(double n, std::string newKey, SyncMode newMode) {
  Reset(Bind(std::move(newKey), newMode, n));
}

double SafeDouble::Reset(double n) {
  // The negated comparison also turns away NaN.
  if (!(std::abs(n) <= kLargestSafeDouble)) throw std::overflow_error("Too large to keep.");
  thousandths.Set(std::llround(ParseDouble(ThreeDecimals(n)) * 1000));
  return Store(n);
}

void SafeString::Init(std::string_view n, std::string newKey, SyncMode newMode) {
  Reset(Bind(std::move(newKey), newMode, n));
}

std::string SafeString::Get() const { return SafeData::Get(key, unboundText, syncMode); }

std::string SafeString::Reset(std::string_view n) {
  // A bound text leaves this empty, so Get answers the empty text if the store has no value.
  unboundText = syncMode == SyncMode::None ? n : std::string_view();
  return Store(std::string(n));
}

void SafeBigInteger::Init(const BigInteger& n, std::string newKey, SyncMode newMode) {
  Reset(Bind(std::move(newKey), newMode, n));
}

BigInteger SafeBigInteger::Reset(const BigInteger& n) {
  mask = NextMask();
  masked = n ^ mask;
  return Store(n);
}

}  // namespace Jorvu
