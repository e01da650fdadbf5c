/*
 * Reads the palette that all the sprite folders share, then paints and writes the folders one at a
 * time in sorted order.
 */
#include "baker/pictures.h"

#include "baker/birds.h"
#include "baker/sprite_source.h"

namespace baker {

void BakePictures(const Path& sources, const Path& build) {
  const Palette palette(ReadSource(sources / "palette.txt"));
  const Path atlases = build / "assets" / "atlases";
  // The palette is already parsed, so a mistake in it leaves the old atlases alone. Clearing drops
  // atlases whose folder is gone.
  std::filesystem::remove_all(atlases);

  for (const Path& folder : ListFolders(sources / "sprites")) {
    const Sprites sprites = ReadSprites(folder, palette);
    if (folder.filename() != "birds") {
      WriteAtlas(sprites, atlases, folder.filename().string());
      continue;
    }
    const Sprites gray = GrayBirds(sprites);
    CheckComplete(gray);
    CheckDistinct(gray);
    WriteAtlas(sprites, atlases, "birds_color");
    WriteAtlas(gray, atlases, "birds_gray");
    ContactSheet(sprites, gray).SavePng(build / "contact-sheet.png");
  }
}

}  // namespace baker
