// The fuzz targets of the game's own files: what a damaged install, a changed data folder or a
// downloaded picture can feed the readers.

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>

#include "engine/assets/data_node.h"
#include "engine/audio/audio_catalogue.h"
#include "engine/clip/clip.h"
#include "engine/render/atlas.h"
#include "engine/render/texture.h"
#include "engine/text/localization.h"
#include "fuzz_targets.h"
#include "game_data/tables/constants.h"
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

// Loads the file as one kind of settings, which either takes it whole or refuses it with an error
// that names the file; what it takes must answer its queries soundly.
template <class Settings, class Check = void (*)(const Settings&)>
void LoadInto(
    const DataNode& node, Check check = [](const Settings&) {}) {
  const auto settings = std::make_unique<Settings>();
  try {
    settings->Load(node);
  } catch (const AssetError& error) {
    Require(std::string_view(error.what()).starts_with("settings:"), "a damaged file is named");
    return;
  }
  check(*settings);
}

// Every wave that a player can reach ends within an hour, and a coin bird's chance in it, for a
// target of any level, lies from 0 to 1.
void PlayWaves(const GameSettings& settings) {
  for (const int wave : {1, 998, 999, 1000, 1001, 1 << 20, std::numeric_limits<int>::max()}) {
    const float duration = settings.GetWaveSetting(wave).duration;
    Require(duration >= 1.0f / 60 && duration <= 3600, "a wave ends, within an hour");
    for (int birdLevel = 1; birdLevel <= Constants::CHARACTER_LEVEL_MAX; ++birdLevel) {
      const float chance = settings.GetCoinBirdSpawnProb(wave, birdLevel);
      Require(chance >= 0 && chance <= 1, "a coin bird's chance lies from 0 to 1");
    }
  }
}

void SettingsFile(std::string_view input) {
  std::optional<DataNode> root;
  if (!Accepts([&] { root = DataNode::Parse(input, "settings"); })) return;
  LoadInto<GameSettings>(*root, PlayWaves);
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

// Every accepted clip poses soundly at any time that a player can reach, however long it runs.
void Clips(std::string_view input) {
  std::optional<DataNode> root;
  if (!Accepts([&] { root = DataNode::Parse(input, "clips"); })) return;
  std::vector<std::pair<std::string, DataNode>> fields;
  if (!Accepts([&] { fields = root->Fields(); })) return;
  for (const auto& field : fields) {
    engine::Clip clip;
    if (!Accepts([&] { clip = engine::Clips::Read(field.first, field.second); })) continue;
    Require(clip.length >= 0 && std::isfinite(clip.length), "a clip lasts a time");
    const float length = clip.length;
    using Limits = std::numeric_limits<float>;
    for (const float time : {-Limits::infinity(), -Limits::max(), -2.5f, 0.0f, length / 3, length,
                             length + 1, std::nextafter(length, Limits::max()), 1e6f, Limits::max(),
                             Limits::infinity(), Limits::quiet_NaN()}) {
      const float wrapped = engine::WrapTime(time, length, clip.wrapMode);
      Require(wrapped >= 0 && wrapped <= length, "a wrapped time falls inside the clip");
      for (const engine::Track& track : clip.tracks) {
        Require(!track.keys.empty() && track.keys.front().time >= 0, "a track starts at a key");
        for (const float at : {time, wrapped}) {
          const engine::Vec4 value = track.ValueAt(at);
          Require(std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z) &&
                      std::isfinite(value.w),
                  "a clip poses with numbers");
        }
      }
      engine::PassesTime(0, time, length / 2, length, clip.wrapMode);
    }
    for (const engine::ClipEvent& event : clip.events) {
      Require(std::isfinite(event.time), "an event happens at a time");
    }
  }
}

// The sheet of a baked atlas, over a picture large enough for every atlas of the game.
void AtlasSheet(std::string_view input) {
  constexpr int kWidth = 512, kHeight = 704;
  std::optional<DataNode> sheet;
  if (!Accepts([&] { sheet = DataNode::Parse(input, "atlas"); })) return;
  std::optional<engine::Atlas> atlas;
  if (!Accepts([&] { atlas.emplace("fuzz", engine::Texture(kWidth, kHeight), *sheet); })) return;
  for (const std::string& name : atlas->NamesStartingWith("")) {
    const engine::AtlasSprite* sprite = atlas->Find(name);
    Require(sprite != nullptr, "every listed sprite is there");
    // Each edge on its own, in 64 bits, since an empty sprite has no intersection to compare.
    const engine::PixelRect& rect = sprite->rect;
    Require(rect.x >= 0 && rect.y >= 0 && rect.width >= 0 && rect.height >= 0 &&
                int64_t{rect.x} + rect.width <= kWidth && int64_t{rect.y} + rect.height <= kHeight,
            "a sprite lies on its sheet");
  }
}

// The fields of a wave header as the format lays them out, read here on their own.
uint64_t WaveField(std::string_view header, size_t at, int bytes) {
  uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= uint64_t{static_cast<uint8_t>(header[at + i])} << 8 * i;
  return value;
}

// Either the length that the samples take to play, or 0 for anything but an uncompressed wave
// file whose rates and sizes agree.
void WaveHeader(std::string_view input) {
  const float seconds = engine::WaveSeconds(input);
  Require(std::isfinite(seconds) && seconds >= 0, "a length is a time");
  if (input.size() < 44 || !input.starts_with("RIFF") || input.substr(8, 8) != "WAVEfmt " ||
      input.substr(36, 4) != "data") {
    return Require(seconds == 0, "only a wave file has a length");
  }
  const uint64_t channels = WaveField(input, 22, 2), rate = WaveField(input, 24, 4),
                 frameSize = WaveField(input, 32, 2), bits = WaveField(input, 34, 2);
  const bool agrees = WaveField(input, 16, 4) == 16 && WaveField(input, 20, 2) == 1 &&
                      bits % 8 == 0 && frameSize * 8 == channels * bits &&
                      WaveField(input, 28, 4) == rate * frameSize && rate * frameSize > 0;
  if (!agrees) return Require(seconds == 0, "a header that contradicts itself has no length");
  const double played = static_cast<double>(WaveField(input, 40, 4)) /
                        (static_cast<double>(rate) * static_cast<double>(frameSize));
  Require(seconds == static_cast<float>(played), "the length is what the samples take to play");
}

}  // namespace

const std::map<std::string, void (*)(std::string_view)>& AssetReaders() {
  static const std::map<std::string, void (*)(std::string_view)> readers{
      {"atlas_sheet", AtlasSheet}, {"clips", Clips},           {"language_table", LanguageTable},
      {"picture", Picture},        {"settings", SettingsFile}, {"wave_header", WaveHeader}};
  return readers;
}
