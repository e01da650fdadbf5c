#include <algorithm>
#include <functional>
#include <map>

#include "engine/loop/application.h"
#include "engine/render/camera.h"
#include "engine/render/frame_changes.h"
#include "engine/render/scene_drawing.h"
#include "engine/ui/label.h"
#include "support/engine_test.h"

namespace {

using namespace engine;
using Picture = std::vector<std::string>;

const std::map<char, Pixel> kPalette = {{'.', {0, 0, 0, 255}},
                                        {'R', {255, 0, 0, 255}},
                                        {'G', {0, 255, 0, 255}},
                                        {'B', {0, 0, 255, 255}},
                                        {'W', {255, 255, 255, 255}}};

// A black screen on which one unit is one pixel, and an atlas of three sprites.
class DrawingTest : public EngineTest {
 protected:
  void SetUp() override {
    const Picture rows = {"RGRGRW", "BWBWB.", "..RGR."};
    Texture sheet(6, 3);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 6; ++x) sheet.SetPixel(x, y, kPalette.at(rows[y][x]));
    }
    OverrideAsset("atlases/test.png", sheet.EncodePng());
    OverrideAsset("atlases/test.json", R"({"sprites": {
      "quad": {"x": 0, "y": 0, "w": 2, "h": 2},
      "frame": {"x": 2, "y": 0, "w": 3, "h": 3, "border": [1, 1, 1, 1]},
      "white": {"x": 5, "y": 0, "w": 1, "h": 1}}})");
  }

  void Stage(int width, int height) {
    if (root) root->DestroyNow();
    Screen::Resize(width, height);
    root = NewObject("root", [](SceneObject& object) { object.Add<Camera>(); });
    root->SetLocalScale(2 / static_cast<float>(height));
  }

  static Sprite& AddSprite(SceneObject& parent, const char* name, Vec2 size, Vec2 position = {}) {
    auto& sprite = parent.AddChild(name, position).Add<Sprite>();
    sprite.SetAtlas(Atlas::Get("test"));
    sprite.SetSpriteName(name);
    sprite.SetSize(size);
    sprite.pixelSize = 1;
    return sprite;
  }

  Label& AddLabel(const std::string& text, Vec2 box) {
    auto& label = root->AddChild("label").Add<Label>();
    label.SetSize(box);
    label.SetText(text);
    return label;
  }

  // A pixel that is not in the palette shows as "?".
  static Picture Shot() {
    const Texture screen = CaptureScreen();
    Picture rows(screen.height(), std::string(screen.width(), '?'));
    for (int y = 0; y < screen.height(); ++y) {
      for (int x = 0; x < screen.width(); ++x) {
        for (const auto& [symbol, pixel] : kPalette) {
          if (screen.GetPixel(x, y) == pixel) rows[y][x] = symbol;
        }
      }
    }
    return rows;
  }

  // The box around all pixels of a colour, from the top left.
  static Rect AreaOf(char symbol) {
    const Picture rows = Shot();
    std::optional<Rect> area;
    for (size_t y = 0; y < rows.size(); ++y) {
      if (rows[y].find(symbol) == std::string::npos) continue;
      const Rect run =
          Rect::Between(Vec2(rows[y].find(symbol), y), Vec2(rows[y].rfind(symbol) + 1, y + 1));
      area = area ? area->Union(run) : run;
    }
    return area.value_or(Rect{});
  }

  Ref<SceneObject> root;
};

TEST_F(DrawingTest, EachKindOfSpriteLandsOnItsPixels) {
  const auto slice = [](Sprite& sprite) {
    sprite.SetSpriteName("frame");
    sprite.type = Sprite::Type::Sliced;
  };
  const std::pair<std::function<void(Sprite&)>, Picture> cases[] = {
      {[](Sprite&) {}, {"RRGG", "RRGG", "BBWW", "BBWW"}},
      {[](Sprite& s) { s.flip = Sprite::Flip::Horizontal; }, {"GGRR", "GGRR", "WWBB", "WWBB"}},
      {[](Sprite& s) { s.flip = Sprite::Flip::Vertical; }, {"BBWW", "BBWW", "RRGG", "RRGG"}},
      {[](Sprite& s) {
         s.fill = {0, 0, 0.75f, 0.75f};
       },
       {"....", "RRG.", "BBW.", "BBW."}},
      {[](Sprite& s) {
         s.color = {1, 0, 1, 1};
       },
       {"RR..", "RR..", "BB??", "BB??"}},
      {[](Sprite& s) {
         s.object().SetLocalRotation(FromEuler({0, 0, 90}));
       },
       {"GGWW", "GGWW", "RRBB", "RRBB"}},
      {[](Sprite& s) {
         s.pivot = Pivot::TopLeft;
         s.flip = Sprite::Flip::Both;
         s.MakePixelPerfect();
       },
       {"....", "....", "..WB", "..GR"}},
      {[](Sprite& s) {
         s.type = Sprite::Type::Tiled;
         s.SetSize({3, 3});
         s.object().MoveTo({-0.5f, 0.5f});
       },
       {"RGR.", "BWB.", "RGR.", "...."}},
      {slice, {"RGGR", "BWWB", "BWWB", "RGGR"}},
      {[&](Sprite& s) {
         slice(s);
         s.fill = {0, 0, 0.75f, 1};
       },
       {"RGR.", "BWB.", "BWB.", "RGR."}},
  };
  for (const auto& [adjust, expected] : cases) {
    Stage(4, 4);
    adjust(AddSprite(*root, "quad", {4, 4}));
    EXPECT_EQ(Shot(), expected);
  }
}

TEST_F(DrawingTest, PanelDepthComesBeforeWidgetDepthAndThatBeforeTheTree) {
  Stage(4, 2);
  const auto stripe = [](SceneObject& parent, float width, Color color, int depth) {
    Sprite& sprite = AddSprite(parent, "white", {width, 2}, {width / 2 - 2, 0});
    sprite.color = color;
    sprite.depth = depth;
  };
  auto& front = root->AddChild("front").Add<Panel>();
  front.depth = 1;
  stripe(front.object(), 1, {1, 0, 0, 1}, -5);
  stripe(*root, 2, {0, 1, 0, 1}, 9);
  stripe(*root, 4, kWhite, 0);
  stripe(*root, 3, {0, 0, 1, 1}, 0);
  EXPECT_EQ(Shot()[0], "RGBW");
}

TEST_F(DrawingTest, ClipsAndAlphaAreInherited) {
  Stage(4, 4);
  auto& outer = root->AddChild("outer").Add<Panel>();
  outer.clipSize = {2, 4};
  outer.clipOffset = {1, 0};
  auto& inner = outer.object().AddChild("inner", {0, 1}).Add<Panel>();
  inner.clipSize = {4, 2};
  Sprite& sprite = AddSprite(inner.object(), "white", {20, 20});
  EXPECT_EQ(Shot(), (Picture{"..WW", "..WW", "....", "...."}));

  outer.SetAlpha(0.5f);
  sprite.SetAlpha(0.5f);
  EXPECT_NEAR(CaptureScreen().GetPixel(3, 0).r, 64, 1);
}

// Painting only the rectangles that changed leaves the pixels that a whole painting does, also
// where an opaque picture hides what lies beneath it, so that those rectangles are cut around it.
TEST_F(DrawingTest, PaintingWhatChangedLeavesWhatAWholePaintingDoes) {
  Stage(160, 120);
  Sprite& beneath = AddSprite(*root, "frame", {40, 30}, {-60, 0});
  Sprite& backdrop = AddSprite(*root, "quad", {100, 80}, {10, 0});
  Sprite& above = AddSprite(*root, "white", {12, 12}, {20, 10});
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"the first frame", [] {}},
      {"partly hidden", [&] { beneath.object().MoveTo(Vec2(-35, 5)); }},
      {"wholly hidden", [&] { beneath.object().MoveTo(Vec2(-10, 5)); }},
      {"across the opaque edge", [&] { above.object().MoveTo(Vec2(-45, -30)); }},
      {"see-through now", [&] { backdrop.SetAlpha(0.5f); }},
      {"seen through", [&] { beneath.object().MoveTo(Vec2(-20, 0)); }},
      {"opaque again", [&] { backdrop.SetAlpha(1); }},
      {"hidden and grown", [&] { beneath.SetSize(Vec2(30, 20)); }},
      // What a still sprite's trace is kept by, and what the gathering keeps of the tree.
      {"recoloured",
       [&] {
         above.color = Color{1, 0, 0, 1};
       }},
      {"flipped", [&] { above.flip = Sprite::Flip::Horizontal; }},
      {"grayed", [&] { above.gray = true; }},
      {"partly filled",
       [&] {
         above.fill = {0, 0, 0.5f, 1};
       }},
      {"another sprite", [&] { above.SetSpriteName("quad"); }},
      {"sliced", [&] { above.type = Sprite::Type::Sliced; }},
      {"tiled", [&] { above.type = Sprite::Type::Tiled; }},
      {"art pixels doubled", [&] { above.pixelSize = 2; }},
      {"switched off", [&] { above.object().SetActive(false); }},
      {"switched on", [&] { above.object().SetActive(true); }},
      {"disabled", [&] { backdrop.SetEnabled(false); }},
      {"enabled", [&] { backdrop.SetEnabled(true); }},
      {"moved to another parent", [&] { above.object().SetParent(&backdrop.object()); }},
      {"a sprite added",
       [&] {
         AddSprite(backdrop.object(), "white", {8, 8}, {-30, -20});
       }},
      {"a sprite destroyed", [&] { beneath.object().DestroyNow(); }},
      // A still board is traced as one call, which must lie where its mirrored pieces do.
      {"a mirrored board, partly filled, switched on",
       [&] {
         Sprite& board = AddSprite(*root, "frame", {100, 30}, {0, -40});
         board.type = Sprite::Type::Sliced;
         board.flip = Sprite::Flip::Both;
         board.fill = {0, 0, 0.3f, 0.6f};
       }},
  };
  Texture screen(160, 120);
  FrameChanges changes;
  for (const auto& [name, step] : steps) {
    step();
    const ScenePicture picture;
    Canvas canvas(screen);
    picture.Draw(canvas, picture.FindChanges(changes));
    const Texture whole = CaptureScreen();
    bool same = true;
    for (int y = 0; y < whole.height(); ++y) {
      same &= std::equal(whole.Row(y), whole.Row(y) + whole.width(), screen.Row(y));
    }
    EXPECT_TRUE(same) << name;
  }
  // A picture in which nothing was found to change still paints whatever part of it is asked for.
  const ScenePicture still;
  EXPECT_TRUE(still.FindChanges(changes).empty());
  Texture asked(160, 120);
  Canvas canvas(asked);
  still.Draw(canvas, {{20, 10, 100, 90}});
  const Texture whole = CaptureScreen();
  for (int y = 10; y < 100; ++y) {
    EXPECT_TRUE(std::equal(whole.Row(y) + 20, whole.Row(y) + 120, asked.Row(y) + 20)) << y;
  }
}

// A board that keeps growing, as a pulsing button does, repaints the tiles along its edges and
// not its plain middle, and still looks as a whole painting does; once still it repaints nothing.
// The first change of a still board repaints all of it, as it was traced in one piece.
TEST_F(DrawingTest, AGrowingSlicedSpriteRepaintsOnlyAlongItsEdges) {
  Stage(320, 320);
  Sprite& board = AddSprite(*root, "frame", {200, 200});
  board.type = Sprite::Type::Sliced;
  Texture screen(320, 320);
  FrameChanges changes;
  const auto frame = [&] {
    const ScenePicture picture;
    std::vector<PixelRect> changed = picture.FindChanges(changes);
    Canvas canvas(screen);
    picture.Draw(canvas, changed);
    const Texture whole = CaptureScreen();
    for (int y = 0; y < whole.height(); ++y) {
      EXPECT_TRUE(std::equal(whole.Row(y), whole.Row(y) + whole.width(), screen.Row(y))) << y;
    }
    return changed;
  };
  const auto touches = [](const std::vector<PixelRect>& rects, int x, int y) {
    return std::any_of(rects.begin(), rects.end(), [&](const PixelRect& r) {
      return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
    });
  };
  frame();
  EXPECT_TRUE(frame().empty());
  for (const float size : {202, 204, 206, 204}) {
    board.SetSize({size, size});
    const std::vector<PixelRect> changed = frame();
    EXPECT_TRUE(touches(changed, 60, 160) && touches(changed, 160, 258)) << size;
    EXPECT_EQ(touches(changed, 160, 160), size == 202) << size;
  }
  EXPECT_TRUE(frame().empty());
}

TEST_F(DrawingTest, ATextStandsWhereItsAlignmentAndPivotSayInsideItsOutline) {
  Stage(200, 100);
  Label& label = AddLabel("HH", {200, 100});
  const Rect centered = AreaOf('W');
  EXPECT_NEAR(centered.center().x, 100, 4);
  EXPECT_NEAR(centered.center().y, 50, 8);

  label.effect = TextEffect::Outline;
  label.effectColor = {1, 0, 0, 1};
  EXPECT_EQ(AreaOf('W'), centered);
  EXPECT_EQ(AreaOf('R').min(), centered.min() - 4.0f);
  EXPECT_EQ(AreaOf('R').width, centered.width + 8);

  label.alignment = TextAlignment::Left;
  EXPECT_NEAR(AreaOf('W').x, 0, 4);
  label.alignment = TextAlignment::Right;
  label.pivot = Pivot::Top;
  label.object().MoveTo({0, 50});
  EXPECT_NEAR(AreaOf('W').max().x, 200, 4);
  EXPECT_EQ(AreaOf('W').y, centered.y - 26);
}

TEST_F(DrawingTest, ATextShrinksOrGrowsItsBoxToFit) {
  Stage(300, 200);
  Label& label = AddLabel("Find the pictured bird in the field", {280, 100});
  EXPECT_LT(label.fittedFontSize(), 48);
  EXPECT_GT(label.fittedFontSize(), Label::kMinFontSize);
  const Rect box{10, 50, 280, 100};
  EXPECT_EQ(AreaOf('W').Union(box), box);

  label.SetText("Find");
  EXPECT_EQ(label.fittedFontSize(), 48);
  label.SetText(std::string(500, 'W'));
  EXPECT_EQ(label.fittedFontSize(), Label::kMinFontSize);

  label.overflow = Label::Overflow::ResizeHeight;
  label.SetText("a\nb\nc");
  EXPECT_EQ(label.size(), Vec2(280, 48 + 2 * 60));
}

TEST_F(DrawingTest, OtherScriptsComeFromTheFallBackFont) {
  Stage(100, 60);
  Label& label = AddLabel("?", {100, 60});
  const Picture unknown = Shot();
  for (const char* text : {"鳥", "새", "é"}) {
    label.SetText(text);
    EXPECT_FALSE(AreaOf('W').empty()) << text;
    EXPECT_NE(Shot(), unknown) << text;
  }
  label.SetText("\xff");
  EXPECT_EQ(Shot(), unknown);
  label.SetText("\U0010FFFD");
  EXPECT_EQ(Shot(), unknown);
  EXPECT_TRUE(TookError("U+10FFFD"));
}

// An enlarged picture, mirrored or not, shaded or not, whole or in parts, shows each texel on the
// block of pixels that a pixel-for-pixel painting of it enlarges to.
TEST(CanvasTest, AnEnlargedPictureShowsEachTexelOnItsBlock) {
  // Clear (0), see-through (8) and opaque (F) texels, alone and in runs of each.
  const Picture alphas = {"0F8F00FF", "F0088FF0", "00FFFF8F"};
  const int columns = 8, rows = 3;
  Texture sprite(columns, rows);
  const std::map<char, uint8_t> alphaOf = {{'0', 0}, {'8', 128}, {'F', 255}};
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      const auto channel = [](int value) { return static_cast<uint8_t>(value); };
      sprite.SetPixel(x, y, {channel(40 * x), channel(90 * y), 200, alphaOf.at(alphas[y][x])});
    }
  }
  constexpr uint32_t kGround = 0xff406080;
  const auto paint = [&](int scale, bool mirrored, const Paint& shading,
                         const std::vector<PixelRect>& parts) {
    Texture picture(columns * scale, rows * scale);
    for (int y = 0; y < picture.height(); ++y)
      std::fill_n(picture.Row(y), picture.width(), kGround);
    Canvas canvas(picture);
    if (!parts.empty()) canvas.LimitTo(parts);
    const float width = static_cast<float>(columns * scale);
    canvas.DrawImage(sprite, sprite.bounds(),
                     {{mirrored ? width : 0, 0},
                      {mirrored ? -width : width, 0},
                      {0, static_cast<float>(rows * scale)}},
                     shading);
    return picture;
  };
  for (const Paint& shading : {Paint{}, Paint{.tint = {1, 0.5f, 1, 0.75f}}}) {
    const Texture plain = paint(1, false, shading, {});
    for (const int scale : {2, 3}) {
      for (const bool mirrored : {false, true}) {
        // Two parts side by side in some rows, as when two things move on one line.
        for (const std::vector<PixelRect>& parts :
             {std::vector<PixelRect>{}, {{1, 0, 5, 2 * scale}, {9, scale, 6, scale}}}) {
          const Texture enlarged = paint(scale, mirrored, shading, parts);
          int wrong = 0;
          for (int y = 0; y < enlarged.height(); ++y) {
            for (int x = 0; x < enlarged.width(); ++x) {
              const bool painted =
                  parts.empty() ||
                  std::any_of(parts.begin(), parts.end(), [&](const PixelRect& part) {
                    return !part.Intersection({x, y, 1, 1}).empty();
                  });
              const int texel = mirrored ? columns - 1 - x / scale : x / scale;
              const uint32_t expected = painted ? Pack(plain.GetPixel(texel, y / scale)) : kGround;
              wrong += Pack(enlarged.GetPixel(x, y)) != expected;
            }
          }
          EXPECT_EQ(wrong, 0) << "scale " << scale << (mirrored ? ", mirrored" : "")
                              << (parts.empty() ? "" : ", in parts")
                              << (shading.tint.a < 1 ? ", tinted" : "");
        }
      }
    }
  }
}

}  // namespace
