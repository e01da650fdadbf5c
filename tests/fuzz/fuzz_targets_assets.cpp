// The fuzz targets of the game's own files: what a damaged install, a changed data folder or a
// downloaded picture can feed the readers.

#include <cmath>
#include <stdexcept>

#include "engine/assets/data_node.h"
#include "engine/audio/audio_catalogue.h"
#include "engine/clip/clip.h"
#include "engine/render/atlas.h"
#include "engine/render/texture.h"
#include "engine/text/localization.h"
#include "fuzz_targets.h"
#include "game_data/tables/game_settings.h"
#include "play_field/match/ai_settings.h"
#include "presentation/binding/widget_bindings.h"
#include "presentation/navigation/navigation_tables.h"
#include "presentation/widgets/screen_fitting.h"
#include "services/time/ntp_service.h"
#include "storage/achievement/achieve_definitions.h"
#include "storage/convert/storage_settings.h"
#include "storage/files/tag_data.h"
#include "storage/language/language_settings.h"
#include "storage/language/localization2.h"

namespace {

using namespace Jorvu;
using namespace Jorvu::Achievement;
using engine::AssetError;
using engine::DataNode;

// False when the step refuses a damaged file in the way that the asset readers promise.
template <class Step>
bool Accepts(Step step) {
  return !Refuses<AssetError>(step);
}

void LanguageTable(std::string_view input) {
  namespace Localization = engine::Localization;
  Localization::SetLoader([text = std::string(input)](const std::string&) { return text; });
  Localization::Invalidate();
  std::vector<std::string> keys;
  if (!Accepts([&] { keys = Localization::Keys(); })) return;
  Require(!Localization::knownLanguages().empty(), "a table has a language");
  for (const std::string& language : Localization::knownLanguages()) {
    Localization::SetLanguage(language);
    Require(Localization::language() == language, "every listed language can be chosen");
    for (const std::string& key : keys) {
      Require(!Localization::Get(key).empty(), "every key has a text in every language");
      // A format that does not fit its arguments shows as it stands, with an error line.
      Localization2::Get(key + "|1|two|" + key);
    }
  }
}

template <class Settings>
void LoadInto(const DataNode& node) {
  Accepts([&] { Settings().Load(node); });
}

void SettingsFile(std::string_view input) {
  std::optional<DataNode> root;
  if (!Accepts([&] { root = DataNode::Parse(input, "settings"); })) return;
  LoadInto<GameSettings>(*root);
  LoadInto<AISettings>(*root);
  LoadInto<AchieveItems>(*root);
  LoadInto<AchieveSettings>(*root);
  LoadInto<AchievePropertyKeys>(*root);
  LoadInto<LanguageSettings>(*root);
  LoadInto<Localization2>(*root);
  LoadInto<NTPServers>(*root);
  LoadInto<StorageSettings>(*root);
  LoadInto<TagData>(*root);
  LoadInto<BindingInfos>(*root);
  LoadInto<PanelTemplates>(*root);
  LoadInto<PanelBackdropTemplates>(*root);
  LoadInto<SceneInfos>(*root);
  LoadInto<ViewportConfig>(*root);
  Accepts([&] { (*root)["categories"].As<std::vector<engine::AudioCategory>>(); });
}

void Clips(std::string_view input) {
  std::optional<DataNode> root;
  if (!Accepts([&] { root = DataNode::Parse(input, "clips"); })) return;
  std::vector<std::pair<std::string, DataNode>> fields;
  if (!Accepts([&] { fields = root->Fields(); })) return;
  for (const auto& field : fields) {
    engine::Clip clip;
    if (!Accepts([&] { clip = engine::Clips::Read(field.first, field.second); })) continue;
    Require(clip.length >= 0, "a clip does not run backwards");
    for (const engine::Track& track : clip.tracks) {
      Require(!track.keys.empty() && track.keys.front().time >= 0, "a track starts at a key");
      for (const float time : {-1.0f, 0.0f, clip.length / 3, clip.length, clip.length + 1}) {
        track.ValueAt(time);
      }
    }
    for (const float time : {-2.5f, 0.0f, 1.0f, 1e6f}) {
      const float wrapped = engine::WrapTime(time, clip.length, clip.wrapMode);
      Require(wrapped >= 0 && wrapped <= clip.length, "a wrapped time falls inside the clip");
      engine::PassesTime(0, time, clip.length / 2, clip.length, clip.wrapMode);
    }
  }
}

// The sheet of a baked atlas, over a picture large enough for every atlas of the game.
void AtlasSheet(std::string_view input) {
  std::optional<DataNode> sheet;
  if (!Accepts([&] { sheet = DataNode::Parse(input, "atlas"); })) return;
  std::optional<engine::Atlas> atlas;
  if (!Accepts([&] { atlas.emplace("fuzz", engine::Texture(512, 704), *sheet); })) return;
  const engine::PixelRect bounds{0, 0, 512, 704};
  for (const std::string& name : atlas->NamesStartingWith("")) {
    const engine::AtlasSprite* sprite = atlas->Find(name);
    Require(sprite && sprite->rect.Intersection(bounds) == sprite->rect,
            "a sprite lies on its sheet");
  }
}

void WaveHeader(std::string_view input) {
  const float seconds = engine::WaveSeconds(input);
  Require(std::isfinite(seconds) && seconds >= 0, "a length is a time");
  Require(seconds == 0 || (input.starts_with("RIFF") && input.substr(8, 4) == "WAVE"),
          "only a wave file has a length");
}

}  // namespace

const std::map<std::string, void (*)(std::string_view)>& AssetReaders() {
  static const std::map<std::string, void (*)(std::string_view)> readers{
      {"atlas_sheet", AtlasSheet}, {"clips", Clips},           {"language_table", LanguageTable},
      {"picture", Picture},        {"settings", SettingsFile}, {"wave_header", WaveHeader}};
  return readers;
}
