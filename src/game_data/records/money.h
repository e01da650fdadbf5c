#pragma once

enum class MoneyType { none = 0, ad = 1, coin = 3 };

// A price, in coins or in watched videos.
struct Money {
  static const Money NOT_AVAILABLE;
  static const Money DEFAULT_PRICE_AD;
  static const Money DEFAULT_PRICE_COIN;

  MoneyType type = MoneyType::none;
  int amount = 0;

  bool operator==(const Money&) const = default;
};

inline constexpr Money Money::NOT_AVAILABLE{MoneyType::none, 0};
inline constexpr Money Money::DEFAULT_PRICE_AD{MoneyType::ad, 0};
inline constexpr Money Money::DEFAULT_PRICE_COIN{MoneyType::coin, 0};

enum class ProductItemType { continueGame, coin, life, time, eraser, sticker, bird };

// One offer of the shop and reward screens.
struct ProductInfo {
  ProductItemType type = ProductItemType::continueGame;
  // The item or sticker on offer; watched videos are counted under it.
  int id = 0;
  int amount = 0;
  Money price;
};
