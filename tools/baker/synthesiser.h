#pragma once

#include <cstdint>
#include <vector>

#include "baker/score.h"

namespace baker {

constexpr int kSampleRate = 44100;

// Plays a score into mono samples. All effects come out equally loud at their loudest moment, and
// all loops equally loud on average, unless that would clip. What rings on past the end of a loop
// is heard at its start, so that it repeats without a seam.
std::vector<int16_t> Synthesise(const Score& score);

// Turns each sound of `sources`/sounds into `build`/assets/audio/ID.wav.
void BakeSounds(const Path& sources, const Path& build);

}  // namespace baker
