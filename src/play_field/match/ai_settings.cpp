/*
 * Simulates when an opponent taps and how likely it is to be right. Load reads a profile and
 * reports tables that the draws cannot work with. DrawClickTime picks a weighted base time, adds
 * the search time for the field and spreads the result; CorrectProbAt then rates a given time
 * against the second table. AISettings hands out copies of whole profiles, by index or at random.
 */
#include "play_field/match/ai_settings.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/collections/list_extension.h"
#include "core/math/math_util.h"

using namespace Jorvu;

namespace {

constexpr float kTenth = 0.1f;

// What the search itself takes. The steps keep their order, as the result is cut to tenths.
float SearchSeconds(const FieldMeasures& field, float levelFactor) {
  // For 16 birds, 4 relative levels and a factor of 1 this is (16 + 64) / 160 = 0.5 seconds; 4
  // relatives raise it to 0.65.
  const float seconds =
      static_cast<float>(field.birds + field.relativeLevels * field.birds) / 160 * levelFactor;
  return seconds * (static_cast<float>(field.relatives) * 0.075f + 1);
}

}  // namespace

void AISetting::ClickProb::Load(const engine::DataNode& data) {
  data.Read("time", time);
  data.Read("weight", weight);
}

void AISetting::CorrectProb::Load(const engine::DataNode& data) {
  data.Read("time", time);
  data.Read("prob", prob);
}

void AISetting::Load(const engine::DataNode& data) {
  data.Read("desc", desc);
  data.Read("clickTimeMin", clickTimeMin);
  data.Read("clickTimeMax", clickTimeMax);
  data.Read("clickTimeVariationSize", clickTimeVariationSize);
  data.Read("clickTimeVariationScale", clickTimeVariationScale);
  data.Read("clickProbs", clickProbs);
  data.Read("levelFactor", levelFactor);
  data.Read("correctProbMin", correctProbMin);
  data.Read("correctProbMax", correctProbMax);
  data.Read("correctProbDefault", correctProbDefault);
  data.Read("correctProbIncrPerTime", correctProbIncrPerTime);
  data.Read("correctProbs", correctProbs);

  const auto canBeDrawn = [](const ClickProb& entry) { return entry.weight > 0; };
  // An empty list is caught here too. Single entries may have a weight of 0.
  if (std::none_of(clickProbs.begin(), clickProbs.end(), canBeDrawn)) {
    data.Fail("clickProbs needs an entry of positive weight");
  }
  if (correctProbs.empty()) data.Fail("correctProbs needs an entry");
  // std::clamp is undefined when its lower bound exceeds its upper one.
  if (clickTimeMin > clickTimeMax || correctProbMin > correctProbMax) {
    data.Fail("a minimum lies above its maximum");
  }
}

float AISetting::DrawClickTime(const FieldMeasures& field, float duration) const {
  std::vector<int> weights;
  for (const ClickProb& entry : clickProbs) weights.push_back(entry.weight);
  const size_t pick =
      MathUtil::RandomChoice(weights, std::accumulate(weights.begin(), weights.end(), 0));
  const float base = clickProbs[pick].time + SearchSeconds(field, levelFactor);

  // The gaps are measured from the base with its search time included. With entries at 1, 2 and 3,
  // a search of 0.5 and a scale of 0.3, the middle pick has base 2.5 and is drawn from 2.05 to
  // 2.65.
  const float below = pick == 0 ? clickTimeVariationSize
                                : (base - clickProbs[pick - 1].time) * clickTimeVariationScale;
  const float above = pick + 1 == clickProbs.size()
                          ? clickTimeVariationSize
                          : (clickProbs[pick + 1].time - base) * clickTimeVariationScale;
  const float drawn = MathUtil::RandomRangeFloat(base - below, base + above);
  // Cuts down to tenths after clamping, so 2.37 becomes 2.3.
  const float time = std::floor(std::clamp(drawn, clickTimeMin, clickTimeMax) * 10) * kTenth;
  // In a wave of 10 seconds, 9.8 is kept while 10 becomes 20, which lies beyond the end.
  return time >= duration * 0.99f ? 2 * duration : time;
}

float AISetting::CorrectProbAt(float time, const FieldMeasures& field) const {
  const auto gainSince = [&](const CorrectProb& entry) {
    return (time - entry.time) * correctProbIncrPerTime / kTenth;
  };
  // Takes the first entry not yet passed, so the gain is zero or counts backwards: with 0.8 at 3
  // seconds and 0.01 per tenth, a tap at 2.5 gets 0.75.
  const auto next = std::find_if(correctProbs.begin(), correctProbs.end(),
                                 [time](const CorrectProb& entry) { return time <= entry.time; });
  float prob = next == correctProbs.end() ? 0 : next->prob + gainSince(*next);
  if (prob == 0) prob = correctProbDefault + gainSince(correctProbs.back());
  if (field.relatives >= 1) prob *= 0.9f;
  return std::clamp(prob, correctProbMin, correctProbMax);
}

std::vector<AISetting> AISettings::GetSettings(const std::vector<int>& ids) const {
  const std::vector<int> all = ListUtil::NumericList(static_cast<int>(settings.size()));
  std::vector<AISetting> chosen;
  for (const int id : ids) {
    chosen.push_back(GetSetting(id == kAnyProfile ? ListExtension::Choice(all) : id));
  }
  return chosen;
}

std::vector<AISetting> AISettings::GetSettings(int count) const {
  // Shuffles a copy, because the indexes given to GetSetting depend on the stored order.
  return ListExtension::Splice(ListExtension::Shuffle(std::vector(settings)), 0, count);
}
