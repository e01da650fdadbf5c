#pragma once

#include <string>
#include <vector>

#include "core/scene/singletons.h"
#include "engine/assets/data_node.h"

// How hard a field is to search.
struct FieldMeasures {
  int birds = 0;
  // The birds of the target's species, the target included, and the distinct levels among them.
  int relatives = 0;
  int relativeLevels = 0;
};

// The skill of one simulated opponent: how soon it taps, and how often on the right bird. Times are
// in seconds, and both lists ascend by time.
struct AISetting {
  struct ClickProb {
    void Load(const engine::DataNode& data);

    float time = 0;
    int weight = 0;
  };

  struct CorrectProb {
    void Load(const engine::DataNode& data);

    float time = 0;
    float prob = 0;
  };

  void Load(const engine::DataNode& data);

  // In whole tenths. An opponent too slow for the wave gets twice its duration.
  float DrawClickTime(const FieldMeasures& field, float duration) const;
  // The chance that a tap at that time is on the target.
  float CorrectProbAt(float time, const FieldMeasures& field) const;

  std::string desc;
  float clickTimeMin = 0;
  float clickTimeMax = 1;
  // The spread beyond either end of clickProbs, and the share of a gap between two that is spread.
  float clickTimeVariationSize = 0.2f;
  float clickTimeVariationScale = 0.3f;
  std::vector<ClickProb> clickProbs;
  // How much a hard field slows the opponent down.
  float levelFactor = 1;
  float correctProbMin = 0;
  float correctProbMax = 1;
  // Applies after the last of correctProbs.
  float correctProbDefault = 1;
  // For each tenth of a second.
  float correctProbIncrPerTime = 0;
  std::vector<CorrectProb> correctProbs;
};

// The opponents' profiles, from assets/settings/AISettings.json, weakest first.
class AISettings : public Jorvu::SingletonSO<AISettings> {
 public:
  static constexpr int kAnyProfile = -1;

  void Load(const engine::DataNode& data) { data.Read("settings", settings); }

  const AISetting& GetSetting(int index) const { return settings.at(index); }
  // The profile at each index. Every kAnyProfile is a draw of its own, so profiles may repeat.
  std::vector<AISetting> GetSettings(const std::vector<int>& ids) const;
  // That many different profiles, in random order.
  std::vector<AISetting> GetSettings(int count) const;

  std::vector<AISetting> settings;
};
