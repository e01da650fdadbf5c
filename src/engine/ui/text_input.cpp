/*
 * Edits the typed line as UTF-8 and has the label redrawn after each change.
 */
#include "engine/ui/text_input.h"

namespace engine {
namespace {

void DropLastCharacter(std::string& text) {
  // Continuation bytes look like 10xxxxxx, so they go first and the lead byte last: C3 A9 loses
  // A9, then C3.
  const auto continuesACharacter = [](char byte) { return (byte & 0xc0) == 0x80; };
  while (!text.empty() && continuesACharacter(text.back())) text.pop_back();
  if (!text.empty()) text.pop_back();
}

}  // namespace

void TextInput::SetDefaultText(std::string text) {
  hint = std::move(text);
  Show();
}

void TextInput::OnInput(const std::string& text) {
  for (const char byte : text) byte == '\b' ? DropLastCharacter(typed) : typed.push_back(byte);
  Show();
}

void TextInput::Show() {
  if (label) label->SetText(typed.empty() ? hint : typed);
}

}  // namespace engine
