#pragma once

#include <array>
#include <vector>

// How a seat finished a match.
struct Finish {
  int score = 0;
  bool isOut = false;
};

struct Prize {
  // The rank of a seat that is out.
  static constexpr int kUnranked = -1;

  bool operator==(const Prize&) const = default;

  int rank = kUnranked;
  int coins = 0;
};

// The prize of each seat, given best first. Neighbours with equal scores share the higher rank and
// the average of their places' rewards; the share of a seat that is out goes to nobody.
std::vector<Prize> AwardPrizes(const std::vector<Finish>& finishes,
                               const std::array<int, 4>& rewards);
