// Turns the text sources under assets/ into the files that the game loads.

#include <fmt/core.h>

#include "baker/font.h"
#include "baker/pictures.h"
#include "baker/source.h"
#include "baker/synthesiser.h"

namespace baker {
namespace {

// For the assets that the game reads just as they are written.
void CopyPlainAssets(const Path& sources, const Path& build) {
  namespace fs = std::filesystem;
  fs::create_directories(build / "assets");
  for (const char* folder : {"settings", "clips", "text"}) {
    const Path target = build / "assets" / folder;
    fs::remove_all(target);
    if (fs::exists(sources / folder))
      fs::copy(sources / folder, target, fs::copy_options::recursive);
  }
}

void Bake(const Path& sources, const Path& build) {
  // Each step clears its output first, which must never be the sources themselves.
  if (std::filesystem::weakly_canonical(sources / "") ==
      std::filesystem::weakly_canonical(build / "assets" / "")) {
    throw BakeError("the build folder must not be the one that holds the sources");
  }
  CopyPlainAssets(sources, build);
  BakePictures(sources, build);
  BakeFonts(sources, build);
  BakeSounds(sources, build);
}

}  // namespace
}  // namespace baker

int main(int argc, char** argv) {
  if (argc != 3) {
    fmt::print(stderr, "usage: baker SOURCE_ASSETS_FOLDER BUILD_FOLDER\n");
    return 2;
  }
  try {
    baker::Bake(argv[1], argv[2]);
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
  }
  return 0;
}
