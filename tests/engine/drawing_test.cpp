#include <algorithm>
#include <functional>
#include <limits>
#include <map>

#include "engine/assets/data_node.h"
#include "engine/base/random.h"
#include "engine/loop/application.h"
#include "engine/render/camera.h"
#include "engine/render/frame_changes.h"
#include "engine/render/scene_drawing.h"
#include "engine/ui/label.h"
#include "support/engine_test.h"
#include "support/repaint_check.h"

namespace {

using namespace engine;
using Picture = std::vector<std::string>;

const std::map<char, Pixel> kPalette = {{'.', {0, 0, 0, 255}},
                                        {'R', {255, 0, 0, 255}},
                                        {'G', {0, 255, 0, 255}},
                                        {'B', {0, 0, 255, 255}},
                                        {'W', {255, 255, 255, 255}}};

// A black screen on which one unit is one pixel, and an atlas of four sprites.
class DrawingTest : public EngineTest {
 protected:
  void SetUp() override {
    const Picture rows = {"RGRGRW", "BWBWB.", "..RGR."};
    Texture sheet(6, 6);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 6; ++x) sheet.SetPixel(x, y, kPalette.at(rows[y][x]));
    }
    // A board with clear corners and a see-through middle, which hides nothing beneath it.
    const Picture glass = {"cGc", "GhG", "cGc"};
    const std::map<char, Pixel> glassPalette = {
        {'c', {0, 0, 0, 0}}, {'h', {0, 0, 255, 128}}, {'G', kPalette.at('G')}};
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 3; ++x) sheet.SetPixel(x, 3 + y, glassPalette.at(glass[y][x]));
    }
    OverrideAsset("atlases/test.png", sheet.EncodePng());
    OverrideAsset("atlases/test.json", R"({"sprites": {
      "quad": {"x": 0, "y": 0, "w": 2, "h": 2},
      "frame": {"x": 2, "y": 0, "w": 3, "h": 3, "border": [1, 1, 1, 1]},
      "white": {"x": 5, "y": 0, "w": 1, "h": 1},
      "glass": {"x": 0, "y": 3, "w": 3, "h": 3, "border": [1, 1, 1, 1]}}})");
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
  RepaintCheck check;
  for (const auto& [name, step] : steps) {
    step();
    EXPECT_EQ(check.Frame(), std::nullopt) << name;
  }
  // A picture in which nothing was found to change still paints whatever part of it is asked for.
  FrameChanges changes;
  ScenePicture().FindChanges(changes);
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

// A clip or a size out of range shows nothing where it should not, and leaves nothing behind
// when it goes: a clip beyond the reach of an int is one far off the canvas, and a board's art
// pixels of a negative size are none.
TEST_F(DrawingTest, AClipOrASizeOutOfRangeLeavesNothingBehind) {
  const std::pair<const char*, std::function<SceneObject&()>> cases[] = {
      {"a panel clipped to five billion pixels",
       [&]() -> SceneObject& {
         Stage(37, 1000);
         Panel& panel = root->AddChild("panel").Add<Panel>();
         panel.clipSize = Vec2(5e9f, 300);
         AddSprite(panel.object(), "quad", {30, 30});
         panel.object().AddChild("label").Add<Label>().SetText("HI");
         return panel.object();
       }},
      {"a board of art pixels of -10",
       [&]() -> SceneObject& {
         // Its left edge three pixels into the second column of tiles; its corners would reach
         // ten pixels out, into the first.
         Stage(160, 120);
         Sprite& board = AddSprite(*root, "frame", {90, 40});
         board.type = Sprite::Type::Sliced;
         board.pixelSize = -10;
         return board.object();
       }},
  };
  for (const auto& [name, make] : cases) {
    // Moved well away, or switched off, right after it was first drawn.
    for (const bool moves : {true, false}) {
      SCOPED_TRACE(std::string(name) + (moves ? ", moved" : ", switched off"));
      SceneObject& made = make();
      RepaintCheck check;
      EXPECT_EQ(check.Frame(), std::nullopt);
      if (moves) {
        made.MoveTo({40, 20});
      } else {
        made.SetActive(false);
      }
      EXPECT_EQ(check.Frame(), std::nullopt);
    }
  }
}

// A board that keeps growing, as a pulsing button does, repaints the tiles along its edges and
// not its plain middle, and still looks as a whole painting does; once still it repaints nothing.
// The first change of a still board repaints all of it, as it was traced in one piece.
TEST_F(DrawingTest, AGrowingSlicedSpriteRepaintsOnlyAlongItsEdges) {
  Stage(320, 320);
  Sprite& board = AddSprite(*root, "frame", {200, 200});
  board.type = Sprite::Type::Sliced;
  RepaintCheck check;
  const auto frame = [&] {
    EXPECT_EQ(check.Frame(), std::nullopt);
    return check.changed();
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

// A small scene of panels, sprites of every type and labels, changed at random in every frame in
// any of what its drawing goes by. A list of single changes misses the faults that only a mix of
// them shows, such as a board that is mirrored, partly filled and drawn a step later than before.
class RandomScene {
 public:
  RandomScene(SceneObject& root, uint64_t seed) : root(root), rng(seed) {
    for (int i = 0; i < 2; ++i) {
      Panel& panel = AnyParent().AddChild("panel", Place()).Add<Panel>();
      panels.push_back(&panel);
      ClipAnew(panel);
      panel.depth = rng.Range(-1, 2);
      objects.push_back(&panel.object());
    }
    for (int i = 0; i < 6; ++i) {
      Sprite& sprite = AnyParent().AddChild("sprite", Place()).Add<Sprite>();
      sprite.SetAtlas(Atlas::Get("test"));
      sprite.SetSpriteName(AnyOf({"quad", "frame", "white", "glass"}));
      sprite.SetSize(Vec2(rng.Range(4, 110), rng.Range(4, 90)));
      sprite.type = AnyOf({Sprite::Type::Simple, Sprite::Type::Sliced, Sprite::Type::Tiled});
      sprite.pixelSize = AnyOf({1.0f, 2.0f, 3.0f});
      sprite.flip = AnyFlip();
      sprite.fill = AnyFill();
      sprite.color = AnyColor();
      sprites.push_back(&sprite);
      objects.push_back(&sprite.object());
    }
    for (int i = 0; i < 2; ++i) {
      Label& label = AnyParent().AddChild("label", Place()).Add<Label>();
      label.SetSize(Vec2(rng.Range(40, 150), rng.Range(24, 60)));
      label.SetText(AnyText());
      labels.push_back(&label);
      objects.push_back(&label.object());
    }
    for (Sprite* sprite : sprites) widgets.push_back(sprite);
    for (Label* label : labels) widgets.push_back(label);
  }

  // Makes one to three changes, and tells which.
  std::string ChangeSome() {
    std::string made;
    for (int count = rng.Range(1, 4); count > 0; --count) {
      const auto& [name, change] = edits[rng.Range(0, static_cast<int>(edits.size()))];
      change(*this);
      made += made.empty() ? name : std::string(", ") + name;
    }
    return made;
  }

 private:
  using Edit = std::pair<const char*, void (*)(RandomScene&)>;
  static const std::vector<Edit> edits;

  template <class T>
  T AnyOf(std::initializer_list<T> values) {
    return values.begin()[rng.Range(0, static_cast<int>(values.size()))];
  }
  template <class T>
  T* AnyOf(const std::vector<T*>& values) {
    return values[static_cast<size_t>(rng.Range(0, static_cast<int>(values.size())))];
  }
  const char* AnyOf(std::initializer_list<const char*> values) {
    return AnyOf<const char*>(values);
  }
  std::string AnyText() { return AnyOf({"HI", "Bird", "Find 3", "ok?", ""}); }
  Color AnyColor() {
    return {rng.Value(), rng.Value(), rng.Value(), AnyOf({1.0f, 1.0f, 0.6f, 0.0f})};
  }
  float AnyAlpha() { return AnyOf({0.0f, 0.4f, 1.0f, 1.0f}); }
  // What a slip in a caller's arithmetic gives: not a number, infinite, huge, tiny or negative.
  float Odd() {
    constexpr float kInfinite = std::numeric_limits<float>::infinity();
    return AnyOf({std::numeric_limits<float>::quiet_NaN(), kInfinite, -kInfinite, 5e9f, -5e9f,
                  3e38f, 1e-30f, -10.0f, 0.0f});
  }
  // Now and then odd along one axis or both.
  Vec2 OddOr(Vec2 usual) {
    return {rng.Value() < 0.6f ? Odd() : usual.x, rng.Value() < 0.6f ? Odd() : usual.y};
  }
  // On whole pixels or between them.
  Vec2 Place() {
    const Vec2 place(rng.Range(-80, 80), rng.Range(-60, 60));
    return rng.Value() < 0.5f ? place : place + Vec2(rng.Value(), rng.Value());
  }
  SceneObject& AnyParent() {
    return objects.empty() || rng.Value() < 0.3f ? root : *AnyOf(objects);
  }
  Sprite::Flip AnyFlip() {
    return AnyOf(
        {Sprite::Flip::None, Sprite::Flip::Horizontal, Sprite::Flip::Vertical, Sprite::Flip::Both});
  }
  Rect AnyFill() {
    if (rng.Value() < 0.3f) return {0, 0, 1, 1};
    return Rect::Between({rng.Value(), rng.Value()}, {rng.Value(), rng.Value()});
  }
  void ClipAnew(Panel& panel) {
    panel.clipSize = rng.Value() < 0.4f
                         ? std::nullopt
                         : std::optional(Vec2(rng.Range(10, 140), rng.Range(10, 110)));
    panel.clipOffset = Place() / 4.0f;
  }
  Sprite& AnySprite() { return *AnyOf(sprites); }
  VisibleWidget& AnyWidget() { return *AnyOf(widgets); }
  SceneObject& AnyObject() { return *AnyOf(objects); }

  SceneObject& root;
  Rng rng;
  std::vector<Panel*> panels;
  std::vector<Sprite*> sprites;
  std::vector<Label*> labels;
  std::vector<VisibleWidget*> widgets;
  // Those of all of the above, which are also the parents that they may move under.
  std::vector<SceneObject*> objects;
};

const std::vector<RandomScene::Edit> RandomScene::edits = {
    {"moved", [](RandomScene& s) { s.AnyObject().MoveTo(s.Place()); }},
    {"nudged",
     [](RandomScene& s) {
       SceneObject& object = s.AnyObject();
       object.MoveTo(Vec2(object.localPosition()) + Vec2(s.rng.Range(-0.6f, 0.6f), 0.3f));
     }},
    {"resized",
     [](RandomScene& s) { s.AnyWidget().SetSize(Vec2(s.rng.Range(2, 120), s.rng.Range(2, 100))); }},
    {"grown a pixel",
     [](RandomScene& s) {
       Widget& widget = s.AnyWidget();
       widget.SetSize(widget.size() + Vec2(1, 2));
     }},
    {"type",
     [](RandomScene& s) {
       s.AnySprite().type =
           s.AnyOf({Sprite::Type::Simple, Sprite::Type::Sliced, Sprite::Type::Tiled});
     }},
    {"flip", [](RandomScene& s) { s.AnySprite().flip = s.AnyFlip(); }},
    {"fill", [](RandomScene& s) { s.AnySprite().fill = s.AnyFill(); }},
    {"colour", [](RandomScene& s) { s.AnyWidget().color = s.AnyColor(); }},
    {"alpha", [](RandomScene& s) { s.AnyWidget().SetAlpha(s.AnyAlpha()); }},
    {"gray",
     [](RandomScene& s) {
       Sprite& sprite = s.AnySprite();
       sprite.gray = !sprite.gray;
     }},
    {"pixel size",
     [](RandomScene& s) {
       s.AnySprite().pixelSize = s.AnyOf({1.0f, 2.0f, 1.5f});
     }},
    {"sprite name",
     [](RandomScene& s) {
       s.AnySprite().SetSpriteName(s.AnyOf({"quad", "frame", "white", "glass", ""}));
     }},
    {"active",
     [](RandomScene& s) {
       SceneObject& object = s.AnyObject();
       object.SetActive(!object.activeSelf());
     }},
    {"enabled",
     [](RandomScene& s) {
       Component& widget = s.AnyWidget();
       widget.SetEnabled(!widget.enabled());
     }},
    {"depth", [](RandomScene& s) { s.AnyWidget().depth = s.rng.Range(-2, 3); }},
    {"turned",
     [](RandomScene& s) {
       const float degrees = s.AnyOf({0.0f, 90.0f, 180.0f, s.rng.Range(0.0f, 360.0f)});
       s.AnyObject().SetLocalRotation(FromEuler({0, 0, degrees}));
     }},
    {"mirrored",
     [](RandomScene& s) {
       s.AnyObject().SetLocalScale(Vec3(s.AnyOf({1.0f, -1.0f}), s.AnyOf({1.0f, -1.0f}), 1));
     }},
    {"reparented",
     [](RandomScene& s) {
       SceneObject& object = s.AnyObject();
       SceneObject& parent = s.AnyParent();
       if (&parent != &object && !parent.IsUnder(object)) object.SetParent(&parent);
     }},
    {"panel clip", [](RandomScene& s) { s.ClipAnew(*s.AnyOf(s.panels)); }},
    {"panel alpha", [](RandomScene& s) { s.AnyOf(s.panels)->SetAlpha(s.AnyAlpha()); }},
    {"panel depth", [](RandomScene& s) { s.AnyOf(s.panels)->depth = s.rng.Range(-1, 2); }},
    {"panel moved", [](RandomScene& s) { s.AnyOf(s.panels)->object().MoveTo(s.Place()); }},
    {"text", [](RandomScene& s) { s.AnyOf(s.labels)->SetText(s.AnyText()); }},
    {"label placed",
     [](RandomScene& s) {
       Label& label = *s.AnyOf(s.labels);
       label.alignment =
           s.AnyOf({TextAlignment::Left, TextAlignment::Center, TextAlignment::Right});
       label.pivot = s.AnyOf({Pivot::TopLeft, Pivot::Center, Pivot::Bottom});
       label.object().MoveTo(s.Place());
     }},
    {"label colour", [](RandomScene& s) { s.AnyOf(s.labels)->color = s.AnyColor(); }},
    // Values out of range must neither crash nor leave anything behind when they go.
    {"moved oddly", [](RandomScene& s) { s.AnyObject().MoveTo(s.OddOr(s.Place())); }},
    {"resized oddly",
     [](RandomScene& s) {
       s.AnyWidget().SetSize(s.OddOr({40, 30}));
     }},
    {"scaled oddly",
     [](RandomScene& s) {
       const Vec2 scale = s.OddOr({1, 1});
       s.AnyObject().SetLocalScale(Vec3(scale, 1));
     }},
    {"odd colour",
     [](RandomScene& s) {
       Color& color = s.AnyWidget().color;
       (s.rng.Value() < 0.5f ? color.a : color.r) = s.Odd();
     }},
    {"odd pixel size", [](RandomScene& s) { s.AnySprite().pixelSize = s.Odd(); }},
    {"odd panel clip",
     [](RandomScene& s) {
       Panel& panel = *s.AnyOf(s.panels);
       panel.clipSize = s.OddOr({300, 300});
       panel.clipOffset = s.OddOr({});
     }},
};

// Over some hundreds of such scenes and frames, painting only what the trace found changed leaves
// every pixel as a whole painting does.
TEST_F(DrawingTest, ARandomSceneRepaintedByItsChangesLooksPaintedWholeInEveryFrame) {
  constexpr int kScenes = 300, kFrames = 20;
  int mismatches = 0;
  std::string first;
  for (int seed = 1; seed <= kScenes; ++seed) {
    // Of sizes that cut the tiles along the right and bottom edges, and of sizes that do not.
    Stage(seed % 2 ? 160 : 150, seed / 2 % 2 ? 120 : 128);
    RandomScene scene(*root, seed);
    RepaintCheck check;
    std::string made = "the first frame";
    for (int frame = 0; frame < kFrames; ++frame) {
      if (check.Frame()) {
        if (mismatches++ == 0) {
          first =
              "scene " + std::to_string(seed) + ", frame " + std::to_string(frame) + ": " + made;
        }
        break;
      }
      made = scene.ChangeSome();
    }
  }
  EXPECT_EQ(mismatches, 0) << "of " << kScenes << " scenes; the first at " << first;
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

// Rectangles whose far edges lie beyond the reach of an int are cut short there rather than wrapped
// round onto the canvas.
TEST(PixelRectTest, FarEdgesStayFarRatherThanWrapRound) {
  constexpr int kMost = std::numeric_limits<int>::max(), kLeast = std::numeric_limits<int>::min();
  const PixelRect canvas{0, 0, 37, 1000}, farRight{kMost - 10, 0, 100, 300};
  EXPECT_TRUE(farRight.Intersection(canvas).empty());
  EXPECT_TRUE(canvas.Intersection(farRight).empty());
  const PixelRect wide{-2'000'000'000, 5, kMost, 10}, inside{0, 5, 37, 10};
  EXPECT_EQ(wide.Intersection(canvas), inside);
  const PixelRect beyond{kMost - 5, 2, 100, 100}, cut{kMost - 5, 2, 5, 100};
  EXPECT_EQ(farRight.Intersection(beyond), cut);
  const PixelRect farLeft{kLeast, 0, 10, 10}, both{kLeast, 0, kMost, 300};
  EXPECT_EQ(farLeft.Enclosing(farRight), both);
}

// Every edge of a sprite lies on its sheet, an empty sprite's too, however far off its numbers are.
TEST(AtlasTest, RefusesASpriteThatLeavesItsSheet) {
  const struct {
    const char* sprite;
    bool onSheet;
  } cases[] = {
      {R"("x": 0, "y": 0, "w": 512, "h": 704)", true},
      {R"("x": 512, "y": 704, "w": 0, "h": 0)", true},
      {R"("x": -5, "y": 0, "w": 0, "h": 4)", false},
      {R"("x": 0, "y": -1, "w": 4, "h": 4)", false},
      {R"("x": 600, "y": 0, "w": 0, "h": 4)", false},
      {R"("x": 0, "y": 705, "w": 4, "h": 0)", false},
      {R"("x": 4, "y": 4, "w": -2, "h": 4)", false},
      {R"("x": 4, "y": 4, "w": 4, "h": -2)", false},
      {R"("x": 509, "y": 0, "w": 4, "h": 4)", false},
      {R"("x": 2147483647, "y": 0, "w": 2147483647, "h": 4)", false},
  };
  for (const auto& c : cases) {
    const DataNode sheet =
        DataNode::Parse(std::string(R"({"sprites": {"a": {)") + c.sprite + "}}}", "sheet.json");
    const auto load = [&] { Atlas("sheet", Texture(512, 704), sheet); };
    if (c.onSheet) {
      EXPECT_NO_THROW(load()) << c.sprite;
    } else {
      EXPECT_THROW(load(), AssetError) << c.sprite;
    }
  }
}

// A picture squashed to almost nothing, stretched past any canvas or placed at no number paints
// nowhere outside its corners, and what it paints there is worked out without overflow.
TEST(CanvasTest, APictureOutOfAllProportionPaintsOnlyWithinItsCorners) {
  Texture picture(4, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) picture.SetPixel(x, y, {200, 100, 50, 255});
  }
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInfinite = std::numeric_limits<float>::infinity();
  const Quad quads[] = {
      {{10, 10}, {40, 0.06f}, {1e-30f, 1e-30f}},
      {{10, 10}, {1e-30f, 30}, {-40, 1e-30f}},
      {{30, 20}, {3e38f, 1e37f}, {-1e37f, 3e38f}},
      {{30, 20}, {-1e9f, 2e9f}, {2e9f, 1e9f}},
      {{kNaN, 5}, {10, 3}, {-3, 10}},
      {{5, 5}, {kInfinite, 1}, {1, kInfinite}},
  };
  for (const Quad& quad : quads) {
    Texture canvas(64, 48);
    Canvas(canvas).DrawImage(picture, picture.bounds(), quad, {});
    const auto [low, high] = quad.Bounds();
    for (int y = 0; y < canvas.height(); ++y) {
      for (int x = 0; x < canvas.width(); ++x) {
        const bool within = x + 1 > low.x && x < high.x && y + 1 > low.y && y < high.y;
        EXPECT_TRUE(within || canvas.GetPixel(x, y).a == 0) << x << ", " << y;
      }
    }
  }
}
