#include "engine/render/frame_changes.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/glm.hpp>
#include <random>

#include "engine/base/random.h"

namespace {

using namespace engine;

constexpr int kWidth = 150, kHeight = 110;

// Everything that a frame draws, with the canvas's calls.
struct Frame {
  Texture* sprite;
  Quad first{{10.2f, 12}, {48, 0}, {0, 36}};
  Quad second{{40, 30}, {24, 0}, {0, 24}};
  PixelRect source{0, 0, 8, 6};
  Paint paint;
  PixelRect clip{0, 0, kWidth, kHeight};
  Color background = kBlack;
  std::vector<Vertex> triangle{{{100, 60}}, {{140, 100}}, {{100, 100}}};
  bool secondFirst = false;
  bool withSecond = true;

  void Draw(Canvas& canvas) const {
    canvas.SetClip(canvas.bounds());
    canvas.Clear(background);
    canvas.SetClip(clip);
    const auto drawSecond = [&] {
      if (withSecond) canvas.DrawImage(*sprite, sprite->bounds(), second, {.tint = {1, 1, 1, 0.5}});
    };
    if (secondFirst) drawSecond();
    canvas.DrawImage(*sprite, source, first, paint);
    if (!secondFirst) drawSecond();
    canvas.DrawTriangles(nullptr, triangle, {.tint = {0.2f, 0.9f, 0.4f, 0.7f}});
  }
};

Texture Painting(const Frame& frame) {
  Texture picture(kWidth, kHeight);
  Canvas canvas(picture);
  frame.Draw(canvas);
  return picture;
}

std::vector<PixelRect> ChangesOf(FrameChanges& changes, const Frame& frame) {
  changes.Begin(kWidth, kHeight);
  Canvas trace(kWidth, kHeight, changes);
  frame.Draw(trace);
  return changes.Finish();
}

bool Same(const Texture& a, const Texture& b) {
  for (int y = 0; y < a.height(); ++y) {
    if (!std::equal(a.Row(y), a.Row(y) + a.width(), b.Row(y))) return false;
  }
  return true;
}

using Drawing = std::function<void(Canvas&)>;

// What a trace finds to have changed from one drawing to the next. A painting of the first with
// only that painted again must come out as a whole painting of the second.
std::vector<PixelRect> ChangesFromTo(const Drawing& before, const Drawing& after) {
  FrameChanges tracked;
  const auto changesOf = [&](const Drawing& draw) {
    tracked.Begin(kWidth, kHeight);
    Canvas trace(kWidth, kHeight, tracked);
    draw(trace);
    return tracked.Finish();
  };
  changesOf(before);
  Texture picture(kWidth, kHeight);
  Canvas painted(picture);
  before(painted);
  const std::vector<PixelRect> changed = changesOf(after);
  painted.LimitTo(changed);
  after(painted);
  Texture whole(kWidth, kHeight);
  Canvas wholeCanvas(whole);
  after(wholeCanvas);
  EXPECT_TRUE(Same(picture, whole));
  return changed;
}

class FrameChangesTest : public testing::Test {
 protected:
  FrameChangesTest() : sprite(8, 6) {
    Rng rng(7);
    for (int y = 0; y < sprite.height(); ++y) {
      for (int x = 0; x < sprite.width(); ++x) {
        const auto channel = [&] { return static_cast<uint8_t>(rng.Range(0, 256)); };
        // Clear, opaque and see-through texels, as pixel art has.
        const uint8_t alpha = x == 0 ? 0 : x < 6 ? 255 : 128;
        sprite.SetPixel(x, y, {channel(), channel(), channel(), alpha});
      }
    }
  }

  Texture sprite;
};

TEST_F(FrameChangesTest, EverythingThatAFramePaintsWithIsSeenToChangeAndNothingElse) {
  const std::vector<std::pair<const char*, std::function<void(Frame&)>>> changes = {
      {"tint",
       [](Frame& f) {
         f.paint.tint = {1, 0.5f, 1, 1};
       }},
      {"alpha", [](Frame& f) { f.paint.tint.a = 0.9f; }},
      {"gray", [](Frame& f) { f.paint.gray = true; }},
      {"whiten", [](Frame& f) { f.paint.whiten = 0.5f; }},
      {"frame",
       [](Frame& f) {
         f.source = {1, 1, 7, 5};
       }},
      {"a fraction of a pixel", [](Frame& f) { f.first.origin.x += 0.4f; }},
      {"size", [](Frame& f) { f.first.down.y += 6; }},
      {"mirrored",
       [](Frame& f) {
         f.first = {f.first.origin + f.first.across, -f.first.across, f.first.down};
       }},
      {"turned", [](Frame& f) { f.first.across.y = 10; }},
      {"clip",
       [](Frame& f) {
         f.clip = {0, 0, kWidth, 40};
       }},
      {"order", [](Frame& f) { f.secondFirst = true; }},
      {"gone", [](Frame& f) { f.withSecond = false; }},
      {"background", [](Frame& f) { f.background = kWhite; }},
      {"triangle", [](Frame& f) { f.triangle[1].position.y -= 3; }},
      {"texture",
       [&](Frame&) {
         sprite.SetPixel(3, 2, {1, 2, 3, 255});
       }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    Frame frame{&sprite};
    FrameChanges tracked;
    EXPECT_EQ(ChangesOf(tracked, frame), (std::vector<PixelRect>{{0, 0, kWidth, kHeight}}));
    Texture picture = Painting(frame);
    EXPECT_TRUE(ChangesOf(tracked, frame).empty());

    change(frame);
    const std::vector<PixelRect> changed = ChangesOf(tracked, frame);
    EXPECT_FALSE(changed.empty());
    if (name != std::string_view("background")) {
      EXPECT_NE(changed, (std::vector<PixelRect>{{0, 0, kWidth, kHeight}})) << "more than changed";
    }
    Canvas canvas(picture);
    canvas.LimitTo(changed);
    frame.Draw(canvas);
    EXPECT_TRUE(Same(picture, Painting(frame)));
  }
}

// Wherever a turned picture lies, even partly off the canvas, each pixel whose centre falls
// inside it shows the texel under that centre, and every other pixel is left alone. Centres too
// near an edge or a texel's border for rounding to settle are not looked at. Its trace tells of
// every pixel that it paints, and not of the whole box around it.
TEST_F(FrameChangesTest, ATurnedPictureShowsAtEachPixelTheTexelUnderItsCentre) {
  struct Touches : DrawTrace {
    void Touch(const PixelRect& area, uint64_t) override { areas.push_back(area); }
    bool Holds(int x, int y) const {
      return std::any_of(areas.begin(), areas.end(), [&](const PixelRect& r) {
        return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
      });
    }
    std::vector<PixelRect> areas;
  };
  Texture opaque(8, 6);
  Rng rng(11);
  for (int y = 0; y < opaque.height(); ++y) {
    for (int x = 0; x < opaque.width(); ++x) {
      const auto channel = [&] { return static_cast<uint8_t>(rng.Range(0, 256)); };
      opaque.SetPixel(x, y, {channel(), channel(), channel(), 255});
    }
  }
  constexpr uint32_t kUntouched = 0xff123456;
  const Quad quads[] = {
      {{75, 10}, {48, 30}, {-25, 40}},        {{40, 60}, {34, -34}, {20, 20}},
      {{120, 100}, {-60, 0.4f}, {0.3f, -50}}, {{10, 5}, {3, 90}, {70, -2}},
      {{-30, -20}, {90, 50}, {-40, 70}},      {{140, 50}, {-3, -2}, {1.5f, -2.5f}},
  };
  for (const Quad& quad : quads) {
    Texture picture(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) std::fill_n(picture.Row(y), kWidth, kUntouched);
    Canvas canvas(picture);
    canvas.DrawImage(opaque, opaque.bounds(), quad, {});
    Touches touches;
    Canvas trace(kWidth, kHeight, touches);
    trace.DrawImage(opaque, opaque.bounds(), quad, {});
    const glm::dmat2 toQuad =
        glm::inverse(glm::dmat2(glm::dvec2(quad.across), glm::dvec2(quad.down)));
    int shown = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const glm::dvec2 texel = toQuad * (glm::dvec2(x + 0.5, y + 0.5) - glm::dvec2(quad.origin)) *
                                 glm::dvec2(opaque.width(), opaque.height());
        const glm::dvec2 fromGrid = glm::abs(texel - glm::round(texel));
        if (std::min(fromGrid.x, fromGrid.y) < 1e-3) continue;
        const bool inside =
            texel.x > 0 && texel.y > 0 && texel.x < opaque.width() && texel.y < opaque.height();
        const uint32_t expected =
            inside ? opaque.Row(static_cast<int>(texel.y))[static_cast<int>(texel.x)] : kUntouched;
        ASSERT_EQ(picture.Row(y)[x], expected) << "at " << x << ", " << y;
        shown += inside;
      }
    }
    EXPECT_GT(shown, 0);
    int told = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (picture.Row(y)[x] != kUntouched) {
          ASSERT_TRUE(touches.Holds(x, y)) << x << ", " << y;
        }
        told += touches.Holds(x, y);
      }
    }
    // More than half of the 54-pixel box around the picture turned by 45 degrees lies outside it.
    if (&quad == &quads[1]) {
      EXPECT_LT(told, 0.7 * 54 * 54);
    }
  }
}

TEST_F(FrameChangesTest, ADriftThatMovesNoPixelIsNoChange) {
  const Frame before{&sprite};
  FrameChanges tracked;
  ChangesOf(tracked, before);
  Frame after = before;
  after.first.origin.y += 0.02f;
  after.second.across.x += 0.01f;
  EXPECT_TRUE(Same(Painting(before), Painting(after)));
  EXPECT_TRUE(ChangesOf(tracked, after).empty());
}

// Only what shows counts: a sprite moving under an opaque board changes nothing in the tiles that
// the board hides whole, up to the partial tiles along the canvas's right and bottom edges, and
// still changes the tiles that the board leaves partly open.
TEST_F(FrameChangesTest, WhatMovesBeneathAnOpaqueCoverChangesOnlyWhereItShows) {
  Texture board(4, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) board.SetPixel(x, y, {90, static_cast<uint8_t>(40 * x), 20, 255});
  }
  struct Case {
    const char* name;
    Vec2 from, to;
    bool shows;
  };
  // The board covers x from 20 and y from 10 to the edges: the tiles from (32, 32) on are hidden.
  const Case cases[] = {
      {"hidden", {40, 40}, {70, 50}, false},
      {"in the partial corner tile", {131, 97}, {135, 99}, false},
      {"in a tile the board leaves partly open", {22, 40}, {25, 41}, true},
      {"out from beneath it", {40, 40}, {40, 12}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto frameAt = [&](Vec2 at) {
      return [&, at](Canvas& canvas) {
        canvas.SetClip(canvas.bounds());
        canvas.Clear(kBlack);
        canvas.DrawImage(sprite, sprite.bounds(), {at, {12, 0}, {0, 9}}, {});
        canvas.DrawImage(board, board.bounds(), {{20, 10}, {kWidth - 20, 0}, {0, kHeight - 10}},
                         {});
        canvas.DrawImage(sprite, sprite.bounds(), {{60, 60}, {12, 0}, {0, 9}},
                         {.tint = {1, 1, 1, 0.5f}});
      };
    };
    EXPECT_EQ(!ChangesFromTo(frameAt(c.from), frameAt(c.to)).empty(), c.shows);
  }
}

// A cover tells what its call hides, and a caller may tell one larger than the call: it hides
// nothing outside the call, where a picture moving beneath must still be repainted.
TEST_F(FrameChangesTest, ACoverLargerThanItsCallHidesOnlyWhatTheCallPainted) {
  Texture board(4, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) board.SetPixel(x, y, {90, 40, 20, 255});
  }
  const auto frameAt = [&](Vec2 at) {
    return [&, at](Canvas& canvas) {
      canvas.SetClip(canvas.bounds());
      canvas.Clear(kBlack);
      canvas.DrawImage(sprite, sprite.bounds(), {at, {12, 0}, {0, 9}}, {});
      // Told as one call over its top left tile alone, while its cover reaches over everything.
      canvas.TraceAsOne({{0, 0}, {20, 0}, {0, 20}}, 1);
      canvas.TraceCover(board, board.bounds(), {{0, 0}, {kWidth, 0}, {0, kHeight}}, {});
    };
  };
  EXPECT_FALSE(ChangesFromTo(frameAt({70, 40}), frameAt({100, 60})).empty());
}

// A board that grows, as a pulsing button does, repaints the tiles along its edges and not its
// plain middle; a middle with a seam in it changes also where the seam moves.
TEST_F(FrameChangesTest, AStretchedPictureThatGrowsChangesOnlyWhereItsPixelsDo) {
  Texture plain(1, 1), seamed(2, 1);
  plain.SetPixel(0, 0, {200, 120, 40, 255});
  seamed.SetPixel(0, 0, {200, 120, 40, 255});
  seamed.SetPixel(1, 0, {20, 120, 240, 255});
  struct Case {
    const char* name;
    const Texture* picture;
    std::vector<PixelRect> changed;
  };
  // From x 10 to 110, then from 9 to 113, over y 20 to 90: the tiles of columns 0 and 3 change,
  // and the seam moves from x 60 to 61, in column 1.
  const Case cases[] = {
      {"plain", &plain, {{0, 0, 32, 96}, {96, 0, 32, 96}}},
      {"seamed", &seamed, {{0, 0, 64, 96}, {96, 0, 32, 96}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto frameOf = [&](float left, float width) {
      return [&, left, width](Canvas& canvas) {
        canvas.SetClip(canvas.bounds());
        canvas.Clear(kBlack);
        canvas.DrawImage(*c.picture, c.picture->bounds(), {{left, 20}, {width, 0}, {0, 70}}, {});
      };
    };
    EXPECT_EQ(ChangesFromTo(frameOf(10, 100), frameOf(9, 104)), c.changed);
  }
}

TEST_F(FrameChangesTest, ASizeOrARepaintAllChangesEverything) {
  Frame frame{&sprite};
  FrameChanges tracked;
  ChangesOf(tracked, frame);
  tracked.RepaintAll();
  EXPECT_EQ(ChangesOf(tracked, frame), (std::vector<PixelRect>{{0, 0, kWidth, kHeight}}));
  EXPECT_TRUE(ChangesOf(tracked, frame).empty());
  tracked.Begin(kWidth + 1, kHeight);
  EXPECT_EQ(tracked.Finish(), (std::vector<PixelRect>{{0, 0, kWidth + 1, kHeight}}));
}

TEST_F(FrameChangesTest, ChangedTilesComeAsFewRectanglesThatDoNotOverlap) {
  FrameChanges tracked;
  tracked.Begin(kWidth, kHeight);
  tracked.Finish();
  tracked.Begin(kWidth, kHeight);
  // Two tiles side by side in two rows, and one in the last, partial column.
  tracked.Touch({33, 1, 40, 40}, 1);
  tracked.Touch({140, 100, 5, 5}, 1);
  EXPECT_EQ(tracked.Finish(),
            (std::vector<PixelRect>{{32, 0, 64, 64}, {128, 96, kWidth - 128, kHeight - 96}}));
}

// Painting only some rectangles must leave every one of their pixels as a painting of the whole
// canvas does, whatever the rectangles cut through, and all other pixels alone.
TEST_F(FrameChangesTest, APaintingLimitedToRectanglesMatchesAWholePaintingInsideThemOnly) {
  Frame frame{&sprite};
  frame.first = {{90.3f, 70.8f}, {-40.5f, 12}, {-9, -33.2f}};
  frame.second = {{30, 20}, {70, 0}, {0, -18}};
  const Texture whole = Painting(frame);
  const std::vector<PixelRect> limits = {{0, 0, 37, 21}, {37, 5, 61, 50}, {101, 63, 9, 44}};
  Texture picture(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) std::fill_n(picture.Row(y), kWidth, 0xff123456);
  Canvas canvas(picture);
  canvas.LimitTo(limits);
  frame.Draw(canvas);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool inside = std::any_of(limits.begin(), limits.end(), [&](const PixelRect& r) {
        return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
      });
      ASSERT_EQ(picture.Row(y)[x], inside ? whole.Row(y)[x] : 0xff123456) << x << ", " << y;
    }
  }
}

// A still drawing is known by its key alone: any word that differs, however slightly, or two words
// that trade places, or one more word, must give another key.
TEST(DrawingKeyTest, AnyWordThatChangesOrMovesChangesTheKey) {
  std::mt19937_64 random(7);
  for (size_t count = 1; count <= 30; ++count) {
    std::vector<uint64_t> words(count);
    for (uint64_t& word : words) word = random();
    const uint64_t key = DrawTrace::FoldAll(words);
    for (size_t at = 0; at < count; ++at) {
      for (int bit = 0; bit < 64; ++bit) {
        words[at] ^= uint64_t{1} << bit;
        EXPECT_NE(DrawTrace::FoldAll(words), key)
            << count << " words, word " << at << " bit " << bit;
        words[at] ^= uint64_t{1} << bit;
      }
      if (at + 1 < count) {
        std::swap(words[at], words[at + 1]);
        EXPECT_NE(DrawTrace::FoldAll(words), key) << count << " words, swapped at " << at;
        std::swap(words[at], words[at + 1]);
      }
    }
    words.push_back(0);
    EXPECT_NE(DrawTrace::FoldAll(words), key) << count << " words and a zero";
  }
}

}  // namespace
