#pragma once

#include <vector>

#include "baker/atlas.h"
#include "baker/palette.h"
#include "baker/source.h"

namespace baker {

// Paints the sprites of one atlas from its source files, whose language assets/sprites/README.md
// describes. A name may be used in any of the files, before or after its definition.
Sprites PaintSprites(const std::vector<std::vector<SourceLine>>& files, const Palette& palette);

// The same for every .px file of a folder.
Sprites ReadSprites(const Path& folder, const Palette& palette);

}  // namespace baker
