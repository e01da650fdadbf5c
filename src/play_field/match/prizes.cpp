/*
 * Walks the ranking in runs of equal scores, and each run yields one rank and one averaged reward.
 */
#include "play_field/match/prizes.h"

#include "core/math/math_util.h"

std::vector<Prize> AwardPrizes(const std::vector<Finish>& finishes,
                               const std::array<int, 4>& rewards) {
  std::vector<Prize> prizes;
  while (prizes.size() < finishes.size()) {
    const size_t first = prizes.size();
    size_t end = first;
    double pot = 0;
    while (end < finishes.size() && finishes[end].score == finishes[first].score) {
      // With rewards 100, 50, 20, 0 and scores 9, 7, 7, 3, the middle two get rank 2 and 35 coins.
      pot += rewards.at(end++);
    }
    const Prize shared{static_cast<int>(first) + 1,
                       Jorvu::RoundToInt(pot / static_cast<double>(end - first))};
    for (size_t i = first; i < end; ++i) prizes.push_back(finishes[i].isOut ? Prize{} : shared);
  }
  return prizes;
}
