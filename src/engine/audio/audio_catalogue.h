#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataNode;
struct AudioCategory;

// The length in seconds of a wave file as the baker writes it (uncompressed samples, with the data
// right after the format), from the first bytes of the file alone; 0 for any other file, and for a
// header whose rates and sizes disagree.
float WaveSeconds(std::string_view header);

// One sound that the game can ask for.
struct AudioItem {
  void Load(const DataNode& node);
  // Reads the clip's length on first use. False, with an error the first time, for a bad file.
  bool Prepare();

  std::string id;
  std::string file;  // A full path.
  float volume = 1;
  float minInterval = 0.03f;
  const AudioCategory* category = nullptr;

  std::optional<float> seconds;
  std::optional<double> lastStart;
};

// Items that are turned up and down together.
struct AudioCategory {
  void Load(const DataNode& node);

  std::string name;
  float volume = 1;
  std::vector<AudioItem> items;
};

// What assets/settings/AudioItems.json lists. A damaged file logs an error and leaves it empty.
class AudioCatalogue {
 public:
  AudioCatalogue();
  AudioCatalogue(const AudioCatalogue&) = delete;
  AudioCatalogue& operator=(const AudioCatalogue&) = delete;

  const std::vector<AudioCategory>& categories() const { return all; }

  // Both log an error and give null for an unknown name.
  AudioItem* FindItem(std::string_view id);
  AudioCategory* FindCategory(std::string_view name);

 private:
  std::vector<AudioCategory> all;
};

}  // namespace engine
