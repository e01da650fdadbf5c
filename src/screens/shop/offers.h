#pragma once

#include <string>

#include "engine/base/callback.h"

// The steps that all of the shop's offers share.
namespace Offers {

// Shows a rewarded video and answers whether it was watched to its end. The location goes to
// analytics.
void WatchVideo(const std::string& location, engine::Callback<bool> onResult);
// Tells the player when the balance is too low.
bool CheckCoins(int price);

}  // namespace Offers
