#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/scene/singletons.h"

namespace Jorvu {

// Composes the texts that the screens show. A part that begins with "@" is a key of the language
// table and any other stands for itself; "format|argument|..." fills a format with up to eight
// parts; "|||" separates lines. As a settings asset it names an optional language pack.
class Localization2 : public SingletonSO<Localization2> {
 public:
  static std::string Get(std::string_view text);
  static std::string GetTextSingle(std::string_view text);
  // A format that does not fit its arguments is logged and shown as it is.
  static std::string GetTextMulti(std::string_view text);

  // Has the table read from the language pack; false when the settings name none.
  static bool SetLoadFunction(bool force = false);
  static void ReloadData();
  // The pack's bytes, whatever table is asked for.
  static std::optional<std::string> loadFunction(const std::string& path);

  void Load(const engine::DataNode& node);

  std::string languagePackFilepath;
  // For authoring tools: where the table is fetched from, and where it is put.
  std::string sheedId;
  std::string workSheetName;
  std::string sheetDownloadFilepath = "Assets/JORVU/Resources/Localization.csv";
};

}  // namespace Jorvu
