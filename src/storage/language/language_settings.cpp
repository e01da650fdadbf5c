#include "storage/language/language_settings.h"

#include "engine/text/font.h"
#include "engine/text/localization.h"
#include "engine/ui/controls.h"
#include "storage/device/device_util.h"
#include "storage/prefs/encrypted_player_prefs.h"

namespace Jorvu {
namespace {

// A font that cannot be loaded is logged, and the texts keep the font they had.
void ReplaceFont(engine::FontRole role, const std::string& name) {
  engine::Guarded([&] { engine::Fonts::Replace(role, engine::Font::Get(name)); });
}

}  // namespace

void LanguageSetting::Load(const engine::DataNode& node) {
  language = node["language"].As<std::string>();
  fontHeader = node["fontHeader"].As<std::string>();
  fontNormal = node["fontNormal"].As<std::string>();
  fontNumber = node["fontNumber"].As<std::string>();
}

void LanguageSettings::Init() {
  const std::string stored = GetLanguageCode();
  if (stored.empty()) {
    SetLanguageCode(DeviceUtil::GetLanguageCode());
  } else {
    Apply(stored);
  }
}

std::string LanguageSettings::GetLanguageCode() {
  return EncryptedPlayerPrefs::GetString(PF_KEY_LANGUAGE);
}

void LanguageSettings::SetLanguageCode(const std::string& language) {
  if (language == GetLanguageCode()) return;
  EncryptedPlayerPrefs::SetString(PF_KEY_LANGUAGE, language);
  Apply(language);
}

void LanguageSettings::Apply(const std::string& language) {
  const LanguageSettings& all = instance();
  if (all.settings.empty()) return;
  const LanguageSetting* found = all[language];
  const LanguageSetting& setting = found ? *found : all.settings.front();
  ReplaceFont(engine::FontRole::Header, setting.fontHeader);
  ReplaceFont(engine::FontRole::Normal, setting.fontNormal);
  ReplaceFont(engine::FontRole::Number, setting.fontNumber);
  engine::Localization::SetLanguage(setting.language);
}

std::vector<std::string> LanguageSettings::GetLanguageCodes() {
  std::vector<std::string> codes;
  for (const LanguageSetting& setting : instance().settings) codes.push_back(setting.language);
  return codes;
}

const LanguageSetting* LanguageSettings::operator[](std::string_view language) const {
  for (const LanguageSetting& setting : settings) {
    if (setting.language == language) return &setting;
  }
  return nullptr;
}

void LanguageSettings::Load(const engine::DataNode& node) { node.Read("settings", settings); }

void LanguageSelector::Init(engine::Callback<const std::string&> callback) {
  onClick = std::move(callback);
  btn->onClick.Add({this, &LanguageSelector::OnClick_Language});
}

}  // namespace Jorvu
