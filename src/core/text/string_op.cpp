/*
 * Builds text in a shared UTF-32 buffer with one element for each character, decoding what comes
 * in and encoding what goes out. The editing methods change that buffer in place and return
 * another handle to it, which is how a chain keeps working on one text. The builder behind i()
 * lives in per-run storage, together with the id of the thread that first asked for it.
 */
#include "core/text/string_op.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "core/text/utf8.h"
#include "engine/base/log.h"
#include "engine/base/per_run.h"

namespace Jorvu {
namespace {

struct SharedBuilder {
  StringOp instance = StringOp::large();
  std::thread::id singletonThread = std::this_thread::get_id();
};

// The locale is passed explicitly, so the process's own setting has no influence. It is made once
// and kept. Each character maps to exactly one other, so the length stays the same.
void ChangeCase(std::u32string& text, wint_t (*change)(wint_t, locale_t)) {
  static const locale_t locale = [] {
    const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return unicode ? unicode : newlocale(LC_CTYPE_MASK, "C", nullptr);
  }();
  for (char32_t& character : text) character = change(character, locale);
}

void RequireRange(bool valid) {
  if (!valid) throw std::out_of_range("The size or position does not fit the text builder.");
}

}  // namespace

StringOp::StringOp(int capacity) { SetCapacity(capacity); }

StringOp StringOp::i() {
  SharedBuilder& shared = engine::PerRun<SharedBuilder>();
  if (shared.singletonThread != std::this_thread::get_id()) {
    engine::Log::Error("Execute from another thread.");
    return small();
  }
  // Handles kept from an earlier call lose their text here, as they share the buffer. Its capacity
  // stays for the next text.
  shared.instance.SetLength(0);
  return shared.instance;
}

StringOp StringOp::Append(std::string_view text) {
  *sb += Utf8::Decode(text);
  return *this;
}

std::string StringOp::ToString() const { return Utf8::Encode(*sb); }

void StringOp::SetCapacity(int capacity) {
  RequireRange(capacity >= Length());
  // Since C++20 reserve no longer shrinks, so spare room is released first. The library may still
  // keep more than was asked for.
  sb->shrink_to_fit();
  sb->reserve(capacity);
}

void StringOp::SetLength(int length) {
  RequireRange(length >= 0);
  // Growing the text fills it with null characters.
  sb->resize(length);
}

StringOp StringOp::Remove(int startIndex, int length) {
  // Subtracting from the length, rather than adding the two arguments, keeps large values from
  // overflowing int.
  RequireRange(startIndex >= 0 && length >= 0 && length <= Length() - startIndex);
  sb->erase(startIndex, length);
  return *this;
}

// Swapping with a fresh string releases the buffer, which clear() would be free to keep.
void StringOp::Clear() { std::u32string().swap(*sb); }

StringOp StringOp::Replace(std::string_view oldValue, std::string_view newValue) {
  if (oldValue.empty()) throw std::invalid_argument("The text to replace must not be empty.");
  const std::u32string from = Utf8::Decode(oldValue);
  const std::u32string to = Utf8::Decode(newValue);
  // The search resumes behind the inserted text, so replacing "a" by "aa" turns "aba" into "aabaa"
  // and ends.
  for (size_t at = 0; (at = sb->find(from, at)) != std::u32string::npos; at += to.size()) {
    sb->replace(at, from.size(), to);
  }
  return *this;
}

StringOp StringOp::ToLower() {
  ChangeCase(*sb, towlower_l);
  return *this;
}

StringOp StringOp::ToUpper() {
  ChangeCase(*sb, towupper_l);
  return *this;
}

StringOp StringOp::TrimStart() {
  const auto first = std::find_if_not(sb->begin(), sb->end(), Utf8::IsWhiteSpace);
  if (first != sb->end()) sb->erase(sb->begin(), first);
  return *this;
}

StringOp StringOp::TrimEnd() {
  const auto last = std::find_if_not(sb->rbegin(), sb->rend(), Utf8::IsWhiteSpace);
  // The base of a reverse iterator lies just behind the character it names, so the last kept
  // character survives.
  if (last != sb->rend()) sb->erase(last.base(), sb->end());
  return *this;
}

}  // namespace Jorvu
