/*
 * Runs the picture baker from source text to packed atlas. Small sprites are painted from inline
 * text with a fixed palette and compared with pictures written out pixel by pixel, so an
 * expectation uses the same notation as its input. Further tests cover the messages for broken
 * sources, the packing, the least difference between birds, and whether baking the real assets
 * twice gives equal files.
 */
#include "baker/pictures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "baker/birds.h"
#include "baker/sprite_source.h"
#include "error_of.h"

namespace baker {
namespace {

Sprites Paint(const std::string& source) {
  const Palette palette(ParseSource("palette.txt", ". 00000000\nk 000000\nr ff0000\nb 0000ff"));
  return PaintSprites({ParseSource("test.px", source)}, palette);
}

// The others follow the sprite's own end, so a body can name parts and poses that are defined
// after it.
Image PaintOne(const std::string& body, const std::string& others = "") {
  return Paint("sprite one\n" + body + "\nend\n" + others).at("one").image;
}

TEST(SpriteSource, StatementsComposePictures) {
  const std::string library = "part p\nrb\nr.\nend\npose blue\nrecolor r b\nend";
  // Some rows pin an order of work. The second outline adds nothing, or ".krk." would grow to
  // "kkrkk". The recolor swaps r and b in one go, and only in the first three pixels. The copy
  // overlaps its source: read pixel by pixel while writing, "rb." would become "rrr" instead of
  // "rrb".
  const std::pair<std::string, std::string> cases[] = {
      {"from p mirror", "br\n.r"},
      {"from p flip", "r.\nrb"},
      {"from p turn", "rr\n.b"},
      {"kkk\nkkk\ndraw p 1 0", "krb\nkrk"},
      {"k.\n..\ndraw p 0 0 behind", "kb\nr."},
      {"size 2 1\ndraw p -1 0", "b."},
      {"size 3 3\nat 1 1 outlined\nr", ".k.\nkrk\n.k."},
      {"..r..\noutline k\noutline k", ".krk."},
      {"rbrb\nrecolor rb br 0 0 3 1", "brbb"},
      {"rb.\nmove 0 0 2 1 1 0", ".rb"},
      {"rb.\ncopy 0 0 2 1 1 0", "rrb"},
      {"rrr\nfill 1 0 1 1 .\napply blue", "b.b"},
  };
  for (const auto& [source, expected] : cases) {
    EXPECT_TRUE(PaintOne(source, library) == PaintOne(expected)) << source;
  }
}

TEST(SpriteSource, EachFrameStartsFromTheStillPicture) {
  const Sprites sprites = Paint(
      "frames walk p step rest\npart p\nr.\nend\npose rest\nend\n"
      "pose step\nmove 0 0 1 1 1 0\nend");
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_TRUE(sprites.at("walk_f0").image == PaintOne(".r"));
  // The step before it moved the pixel to the right; had the poses added up, this frame would be
  // ".r" as well.
  EXPECT_TRUE(sprites.at("walk_f1").image == PaintOne("r."));
}

TEST(SpriteSource, MistakesNameFileAndLine) {
  // Comments and blank lines count as lines. A missing end is reported where the sprite opens, not
  // where the next one begins.
  const std::pair<std::string, std::string> cases[] = {
      {"# note\n\nsprite a\nrr\nr\nend", "test.px:5: this row has 1 pixels, the first has 2"},
      {"sprite a\nrz\nend", "test.px:2: 'z' is not in the palette"},
      {"sprite a\nr\nsprite b\nr\nend", "test.px:1: 'a' has no 'end'"},
      {"sprite a\nr\nend\npart a\nr\nend", "test.px:4: 'a' is already defined at test.px:1"},
      {"sprite a\nfrom b\nend", "test.px:2: nothing is named 'b'"},
      {"sprite a\nfrom a\nend", "test.px:2: 'a' is made from itself"},
      {"sprite a\nsize 2 x\nend", "test.px:2: 'x' is not a whole number"},
      {"sprite a border 1 0 2 0\nrr\nend", "test.px:1: 2 is outside 0 to 1"},
  };
  for (const auto& test : cases) EXPECT_EQ(ErrorOf([&] { Paint(test.first); }), test.second);
}

TEST(Atlas, KeepsEverySpriteIntactWithAClearMargin) {
  Sprites sprites;
  for (uint8_t i = 1; i < 60; ++i) {
    // Widths are spread between 1 and 600 and heights between 1 and 7. The red value is the
    // sprite's own number, so one sprite drawn over another shows.
    sprites[std::to_string(i)].image = Image(i * 37 % 600 + 1, i % 7 + 1, {i, 0, 0, i});
  }
  // Two names with equal pixels; both must have a place in the atlas.
  sprites["twin"] = sprites["1"];
  const Atlas atlas = Pack(sprites);
  for (const auto& [name, sprite] : sprites) {
    const Rect at = atlas.places.at(name);
    // Both crops reach one pixel past the sprite on each side, so a neighbour that touches it
    // makes them differ.
    EXPECT_TRUE(atlas.image.Cropped({at.x - 1, at.y - 1, at.w + 2, at.h + 2}) ==
                sprite.image.Cropped({-1, -1, at.w + 2, at.h + 2}))
        << name;
  }
}

TEST(Birds, MustDifferInTwentyGrayPixelsEvenWhenMirrored) {
  const auto check = [](const std::string& second) {
    const Sprites birds =
        Paint("sprite bird-0001_1_f0\nsize 32 32\nfill 0 0 8 8 r\nend\nsprite bird-0001_2_f0\n" +
              second + "\nend");
    return ErrorOf([&] { CheckDistinct(GrayBirds(birds)); });
  };
  // The fill darkens one row of 20 pixels that the first bird leaves empty, which is just enough;
  // 19 are too few.
  EXPECT_EQ(check("from bird-0001_1_f0\nfill 0 20 20 1 k"), "");
  EXPECT_NE(check("from bird-0001_1_f0\nfill 0 20 19 1 k"), "");
  EXPECT_NE(check("from bird-0001_1_f0 mirror\nfill 0 20 19 1 k"), "");
}

TEST(BakePictures, GivesTheSameBytesEachTime) {
  // The process id keeps test runs at the same time out of each other's directory.
  const Path scratch = Path(testing::TempDir()) / ("baker-" + std::to_string(getpid()));
  BakePictures(ASSET_SOURCES, scratch / "first");
  BakePictures(ASSET_SOURCES, scratch / "second");
  for (const char* extension : {".png", ".json"}) {
    for (const Path& file : ListFiles(scratch / "first/assets/atlases", extension)) {
      EXPECT_TRUE(ReadFile(file) == ReadFile(scratch / "second/assets/atlases" / file.filename()))
          << file;
    }
  }
  std::filesystem::remove_all(scratch);
}

}  // namespace
}  // namespace baker
