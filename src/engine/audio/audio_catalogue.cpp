/*
 * Turns the audio settings into categories of items and works out a clip's length from its 44-byte
 * header. The constructor loads the whole tree, then links the items to their categories; a clip's
 * file is first opened by Prepare, which keeps the length. Lookups scan in file order and return
 * pointers into the vectors, so these must not be resized afterwards.
 */
#include "engine/audio/audio_catalogue.h"

#include <array>
#include <cstdint>
#include <fstream>

#include "engine/assets/data_node.h"
#include "engine/base/log.h"

namespace engine {

float WaveSeconds(std::string_view header) {
  constexpr size_t kSize = 44;
  if (header.size() < kSize || !header.starts_with("RIFF") || header.substr(8, 8) != "WAVEfmt " ||
      header.substr(36, 4) != "data") {
    return 0;
  }
  const auto numberAt = [header](size_t offset, int bytes) {
    uint64_t value = 0;
    // The numbers are little-endian, so this goes from the last byte down: 44 AC 00 00 gives
    // 0xAC44, which is 44100.
    for (int i = bytes - 1; i >= 0; --i)
      value = value << 8 | static_cast<uint8_t>(header[offset + i]);
    return value;
  };
  const uint64_t channels = numberAt(22, 2), sampleRate = numberAt(24, 4),
                 byteRate = numberAt(28, 4), frameSize = numberAt(32, 2), bits = numberAt(34, 2);
  // The mixer plays by the sample rate and the frame size: a byte rate that disagrees with them, or
  // a format of another kind, would give a length that is not what is heard.
  const bool agrees = numberAt(16, 4) == 16 && numberAt(20, 2) == 1 && channels > 0 && bits > 0 &&
                      bits % 8 == 0 && frameSize == channels * bits / 8 &&
                      byteRate == sampleRate * frameSize;
  if (!agrees || byteRate == 0) return 0;
  // For 16-bit mono at 44100 the byte rate is 88200, so 176400 bytes of data last 2 seconds.
  return static_cast<float>(static_cast<double>(numberAt(40, 4)) / static_cast<double>(byteRate));
}

void AudioItem::Load(const DataNode& node) {
  id = node["id"].As<std::string>();
  std::string clip = id;
  node.Read("clip", clip);
  file = AssetFiles::FullPath("audio/" + clip + ".wav");
  node.Read("volume", volume);
  node.Read("minInterval", minInterval);
}

bool AudioItem::Prepare() {
  if (!seconds) {
    std::array<char, 44> header{};
    std::ifstream stream(file, std::ios::binary);
    stream.read(header.data(), header.size());
    // A missing or short file yields fewer than 44 bytes and so a length of 0. That is kept too,
    // so the error is logged once and the file is not tried again.
    seconds = WaveSeconds({header.data(), static_cast<size_t>(stream.gcount())});
    if (*seconds == 0) Log::Error(file + ": is missing or not a wave file");
  }
  return *seconds > 0;
}

void AudioCategory::Load(const DataNode& node) {
  name = node["name"].As<std::string>();
  node.Read("volume", volume);
  items = node["items"].As<std::vector<AudioItem>>();
}

AudioCatalogue::AudioCatalogue() {
  Guarded([this] {
    const DataNode root = DataNode::FromAsset("settings/AudioItems.json");
    all = root["categories"].As<std::vector<AudioCategory>>();
  });
  // Linked only once the vectors are complete, since growing the outer one would move the
  // categories and leave these pointers dangling.
  for (AudioCategory& category : all) {
    for (AudioItem& item : category.items) item.category = &category;
  }
}

AudioItem* AudioCatalogue::FindItem(std::string_view id) {
  for (AudioCategory& category : all) {
    for (AudioItem& item : category.items) {
      if (item.id == id) return &item;
    }
  }
  Log::Error("Unknown audio item: " + std::string(id));
  return nullptr;
}

AudioCategory* AudioCatalogue::FindCategory(std::string_view name) {
  for (AudioCategory& category : all) {
    if (category.name == name) return &category;
  }
  Log::Error("Unknown audio category: " + std::string(name));
  return nullptr;
}

}  // namespace engine
