#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/scene/singletons.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace Jorvu {

// One language: its column in the language table and the names of its three fonts.
struct LanguageSetting {
  void Load(const engine::DataNode& node);

  std::string language;
  std::string fontHeader;
  std::string fontNormal;
  std::string fontNumber;
};

// Chooses the language: the device's on the first start, and the player's stored choice from then
// on. A code that no setting has is shown as the first setting, but stays stored as it is.
class LanguageSettings : public SingletonSO<LanguageSettings> {
 public:
  static constexpr std::string_view PF_KEY_LANGUAGE = "_LANGUAGE";

  static void Init();
  // Empty while none is chosen.
  static std::string GetLanguageCode();
  // Stores and applies a code that differs from the stored one.
  static void SetLanguageCode(const std::string& language);
  // Swaps the fonts and the table's language, and stores nothing.
  static void Apply(const std::string& language);
  static std::vector<std::string> GetLanguageCodes();

  // Null for an unknown code.
  const LanguageSetting* operator[](std::string_view language) const;
  void Load(const engine::DataNode& node);

  std::vector<LanguageSetting> settings;
};

// One button of a list of languages.
class LanguageSelector : public engine::Component {
 public:
  void Init(engine::Callback<const std::string&> callback);
  void OnClick_Language() { onClick(language); }
  const std::string& GetLanguage() const { return language; }

  engine::Ref<engine::Button> btn;
  engine::Ref<engine::Label> lbl;
  std::string language;

 private:
  engine::Callback<const std::string&> onClick;
};

}  // namespace Jorvu
