#pragma once

#include "baker/source.h"

namespace baker {

// Turns each folder of `sources`/sprites into an atlas in `build`/assets/atlases. The folder
// "birds" gives two, in colour and in gray, and `build`/contact-sheet.png.
void BakePictures(const Path& sources, const Path& build);

}  // namespace baker
