#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/text/number_text.h"

namespace Jorvu {

// A text builder whose calls chain: `std::string line = StringOp::i() + "wave " + 3`. It is a
// handle, so copies build the same text. Positions and lengths count characters, not bytes.
class StringOp {
 public:
  explicit StringOp(int capacity);
  static StringOp Create(int capacity) { return StringOp(capacity); }
  static StringOp small() { return StringOp(64); }
  static StringOp medium() { return StringOp(256); }
  static StringOp large() { return StringOp(1024); }
  // The shared builder, emptied, so uses of it cannot nest. It belongs to the first thread that
  // asks; any other gets an error line and a builder of its own.
  static StringOp i();

  template <class T>
  StringOp operator+(const T& value) {
    return Append(ToText(value));
  }

  std::string ToString() const;
  operator std::string() const { return ToString(); }

  int Capacity() const { return static_cast<int>(sb->capacity()); }
  int Length() const { return static_cast<int>(sb->size()); }
  // These three throw std::out_of_range for a size or stretch that cannot be.
  void SetCapacity(int capacity);
  void SetLength(int length);
  StringOp Remove(int startIndex, int length);
  // Gives up the memory too.
  void Clear();

  // Throws std::invalid_argument for an empty oldValue.
  StringOp Replace(std::string_view oldValue, std::string_view newValue);
  StringOp ToLower();
  StringOp ToUpper();
  // A text that is all white space stays as it is.
  StringOp TrimStart();
  StringOp TrimEnd();
  StringOp Trim() { return TrimEnd().TrimStart(); }

 private:
  StringOp Append(std::string_view text);

  std::shared_ptr<std::u32string> sb = std::make_shared<std::u32string>();
};

}  // namespace Jorvu
