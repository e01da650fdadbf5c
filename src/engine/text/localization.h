#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/callback.h"

namespace engine {

// The table of texts by key, with a column for each language and one current language. It is read
// from all the CSV files in assets/text: a header "KEY,en,ko,...", then a row for each key, where
// "\n" stands for a line break, "\-" for a place where a line may break in Japanese or Chinese (the
// layout's invisible break mark), and a row that begins with "#" is a comment. A missing cell or a
// repeated key throws AssetError.
namespace Localization {

// Answers the bytes of the table with the given name, or nothing to have the packaged one used.
using Loader = std::function<std::optional<std::string>(const std::string& path)>;

// An unknown key is its own text.
std::string Get(std::string_view key, bool warnIfMissing = true);
bool Has(std::string_view key);
std::vector<std::string> Keys();

// In column order.
const std::vector<std::string>& knownLanguages();
// The first known language until another is set.
const std::string& language();
// An unknown language counts as the first.
void SetLanguage(const std::string& code);
// Raised by SetLanguage.
Event<>& onChanged();

void SetLoader(Loader loader);
// The next lookup loads the table again.
void Invalidate();

}  // namespace Localization

}  // namespace engine
