#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/base/random.h"
#include "game_data/tables/constants.h"

namespace {

constexpr int kWaves = 999;

// The field grows by one bird every wave, then every second wave, then every third.
std::vector<int> BuildBirdCounts() {
  constexpr int kFullField = 29;
  std::vector<int> counts;
  for (int birds = 5; birds < kFullField; ++birds) {
    const int waves = birds < 8 ? 1 : (birds < 15 ? 2 : 3);
    counts.insert(counts.end(), waves, birds);
  }
  counts.resize(kWaves, kFullField);
  return counts;
}

// The time limit falls along straight stretches. Counting in whole ticks keeps every row exact.
std::vector<float> BuildTimeLimits() {
  constexpr double kTicksPerSecond = 10'000;
  struct Stretch {
    size_t lastWave;
    int fall;
  };
  constexpr Stretch kStretches[] = {{5, 5000}, {36, 1000}, {72, 250},  {172, 100},
                                    {372, 25}, {472, 10},  {kWaves, 5}};
  int ticks = 80'000;
  std::vector<float> limits{static_cast<float>(ticks / kTicksPerSecond)};
  for (const Stretch& stretch : kStretches) {
    while (limits.size() < stretch.lastWave) {
      ticks -= stretch.fall;
      limits.push_back(static_cast<float>(ticks / kTicksPerSecond));
    }
  }
  return limits;
}

// The waves that most players see, and a few landmarks, are set by hand. The others are dealt from
// a deck, shuffled the same way in every run, that fills the table up to a fixed mix.
std::vector<int> BuildLookAlikeCounts() {
  constexpr int kUndealt = -1;
  constexpr int kWavesWithCount[] = {428, 136, 155, 136, 144};
  constexpr std::pair<int, int> kLandmarks[] = {{72, 3},  {172, 1}, {372, 3},
                                                {472, 0}, {998, 2}, {999, 0}};
  std::vector<int> counts{0, 1, 0, 2, 0, 1, 0, 2, 0, 1, 4, 0, 1, 1, 0, 3, 0, 2, 2, 1,
                          2, 4, 0, 2, 0, 0, 1, 4, 0, 3, 2, 4, 0, 2, 0, 0, 0, 3, 1, 3,
                          0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 3, 3, 0, 0, 2, 0, 4, 0, 3};
  counts.resize(kWaves, kUndealt);
  for (const auto& [wave, count] : kLandmarks) counts[wave - 1] = count;

  std::vector<int> deck;
  for (int count = 0; count < std::ssize(kWavesWithCount); ++count) {
    const auto alreadySet = std::count(counts.begin(), counts.end(), count);
    deck.insert(deck.end(), kWavesWithCount[count] - alreadySet, count);
  }
  engine::Rng dealer(kWaves);
  for (int& count : counts) {
    if (count != kUndealt) continue;
    std::swap(deck[dealer.Range(0, static_cast<int>(deck.size()))], deck.back());
    count = deck.back();
    deck.pop_back();
  }
  return counts;
}

}  // namespace

namespace Constants {

const std::vector<int> F1_LEVEL_BIRDS = BuildBirdCounts();
const std::vector<int> F1_LEVEL_DUP = BuildLookAlikeCounts();
const std::vector<float> F1_LEVEL_TIME = BuildTimeLimits();

// clang-format off
const std::vector<int> MULTI_LEVEL_BIRDS   {15, 17, 18, 19, 20, 21, 23, 25, 27, 29, 30, 30, 30, 30, 30};
const std::vector<int> MULTI_LEVEL_DUP     { 0,  0,  0,  0,  2,  2,  2,  3,  3,  3,  2,  3,  4,  4,  4};
const std::vector<int> MULTI_LEVEL_GROUP_EX{13, 13, 13, 12, 12, 12, 12, 11, 11, 11, 11, 10, 10, 10,  9};
const std::vector<int> MULTI_LEVEL_GROUP_IN{ 3,  3,  3,  4,  4,  4,  4,  5,  5,  5,  5,  6,  6,  6,  7};
// clang-format on

}  // namespace Constants
