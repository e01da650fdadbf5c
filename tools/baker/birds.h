#pragma once

#include "baker/atlas.h"

namespace baker {

// The collectable birds of `colorSprites` as the field shows them before they are found. The coin
// bird is left out, since it is always in colour.
Sprites GrayBirds(const Sprites& colorSprites);

// Fails unless every species has every level, each with a full loop of frames of the right size.
void CheckComplete(const Sprites& birds);

// Fails when any frame of one bird, mirrored or not, is too like any frame of another for a player
// to tell them apart.
void CheckDistinct(const Sprites& grayBirds);

// Every bird in colour and in gray on the meadow's green, for an artist to look over.
Image ContactSheet(const Sprites& colorSprites, const Sprites& grayBirds);

}  // namespace baker
