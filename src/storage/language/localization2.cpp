#include "storage/language/localization2.h"

#include <stdexcept>

#include "core/text/string_util.h"
#include "engine/text/localization.h"
#include "storage/files/asset_providers.h"

namespace Jorvu {
namespace {

constexpr std::string_view kLineSeparator = "|||";
constexpr size_t kMostArguments = 8;

}  // namespace

std::string Localization2::Get(std::string_view text) {
  std::string lines;
  for (size_t end = 0; (end = text.find(kLineSeparator)) != std::string_view::npos;) {
    lines += GetTextMulti(text.substr(0, end)) + "\n";
    text.remove_prefix(end + kLineSeparator.size());
  }
  return lines + GetTextMulti(text);
}

std::string Localization2::GetTextSingle(std::string_view text) {
  return text.starts_with('@') ? engine::Localization::Get(text) : std::string(text);
}

std::string Localization2::GetTextMulti(std::string_view text) {
  const std::vector<std::string> parts = StringUtil::Split(text, '|');
  const std::string format = GetTextSingle(parts.front());
  if (parts.size() == 1 || parts.size() > 1 + kMostArguments) return format;
  std::vector<engine::FormatArg> arguments;
  for (size_t i = 1; i < parts.size(); ++i) arguments.emplace_back(GetTextSingle(parts[i]));
  try {
    return engine::FormatList(format, arguments);
  } catch (const std::invalid_argument& error) {
    engine::Log::Error(
        engine::Format("[JORVU::Localization2] GetTextMulti:: {0}: {1}", text, error.what()));
    return format;
  }
}

bool Localization2::SetLoadFunction(bool /*force*/) {
  if (instance().languagePackFilepath.empty()) return false;
  engine::Localization::SetLoader(&loadFunction);
  return true;
}

void Localization2::ReloadData() {
  engine::Localization::Invalidate();
  SetLoadFunction();
}

std::optional<std::string> Localization2::loadFunction(const std::string& /*path*/) {
  return StreamingAssetUtil::ReadBytes(instance().languagePackFilepath);
}

void Localization2::Load(const engine::DataNode& node) {
  node.Read("languagePackFilepath", languagePackFilepath);
  node.Read("sheedId", sheedId);
  node.Read("workSheetName", workSheetName);
  node.Read("sheetDownloadFilepath", sheetDownloadFilepath);
}

}  // namespace Jorvu
