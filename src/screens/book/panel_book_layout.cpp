/*
 * Builds the objects of a book row and of the book panel, and stores the parts in the fields
 * through which the row, its cells, its cover and the panel reach them later. Texts and sprites
 * that depend on the player stay empty here. A row holds both of its looks, the cells and the
 * cover, and the panel's list finds the row template by its path.
 */
#include "presentation/kit/kit_list.h"
#include "presentation/kit/kit_screens.h"
#include "screens/book/panel_book.h"

using engine::SceneObject;
using engine::Vec2;

namespace {

// The list's step from row to row, 12 more than the card's height, which leaves a gap between
// cards.
constexpr int kRowHeight = 416;
const Vec2 kRowSize{888, 404};
constexpr engine::Color kShadowOfABird = engine::Color::FromRgb(0x30242c, 0.55f);

// A label whose key is given later.
Jorvu::WidgetLocalize2& KeyedText(SceneObject& parent, std::string name, Vec2 position, Vec2 box,
                                  const kit::TextStyle& style) {
  return kit::Text(parent, std::move(name), {}, position, box, style)
      .object()
      .Add<Jorvu::WidgetLocalize2>();
}

engine::Label& TextOnBar(engine::ProgressBar& bar, std::string name) {
  return kit::Text(bar.object(), std::move(name), {}, {0, -2}, bar.background->size() - Vec2(8, 0),
                   kit::Number.Sized(36));
}

BookItemCol& AddCell(SceneObject& row, int level) {
  // 2.5 is the middle of levels 1 to 4, so the cells stand at -318, -106, 106 and 318. At 204
  // wide, they leave gaps of 8.
  const Vec2 position(212 * (static_cast<float>(level) - 2.5f), -4);
  SceneObject& cell = kit::Box(row, "cell", "card-inset", position, {204, 256}).object();
  auto& col = cell.Add<BookItemCol>();
  col.sprBird = kit::Image(cell, "sprBird", {}, {0, 28}, 1.5f);
  col.lockedColor = kShadowOfABird;
  // Lock, progress bar and count share the foot of the cell, since Init shows just one of them at
  // a time.
  col.sprLocked = kit::Image(cell, "sprLocked", "icon-lock", {0, -88});
  col.uiProgress = kit::Bar(cell, "uiProgress", "bar-green", {0, -92}, {184, 48});
  col.txtProgress = TextOnBar(*col.uiProgress, "txtProgress");
  // The word and the count meet in the middle, whatever the length of the word.
  col.txtCount = kit::Text(cell, "txtCount", {}, {54, -96}, {84, 48}, kit::Body.Sized(36).Left());
  // A child of the count, so that the word is shown and hidden with it.
  kit::Text(col.txtCount->object(), "lblFound", "@book.found", {-106, 0}, {104, 48},
            kit::Caption.Right());
  col.sprNew = kit::NewBadge(cell, "sprNew", {48, 104});
  col.sprNew->depth = 1;
  col.sprNew->object().Find("label")->Get<engine::Label>()->depth = 1;
  return col;
}

BookItemWidLocked& AddCover(SceneObject& row) {
  SceneObject& object = row.AddChild("widLocked");
  auto& cover = object.Add<BookItemWidLocked>();
  kit::Text(object, "lblUnknown", "? ? ?", {16, 158}, {680, 56}, kit::Body.In(kit::kBrown).Left());
  kit::Box(object, "frame", "card-inset", {-276, -28}, {288, 296});
  cover.sprBird = kit::Image(object, "sprBird", {}, {-276, -20}, 2);
  // Set here for good, as the cover's Init changes the sprite's atlas and name but not its tint.
  cover.sprBird->color = kShadowOfABird;
  kit::Image(object, "lock", "icon-lock", {-176, -132});
  cover.txtGoal = KeyedText(object, "txtGoal", {148, 28}, {520, 120}, kit::Body);
  cover.uiProgress = kit::Bar(object, "uiProgress", "bar-green", {148, -88}, {496, 56});
  cover.txtProgress = TextOnBar(*cover.uiProgress, "txtProgress");
  return cover;
}

}  // namespace

void BuildBookRow(SceneObject& root) {
  auto& item = root.Add<BookItem>();
  kit::Box(root, "card", "card-row", {}, kRowSize);
  SceneObject& known = root.AddChild("widUnlocked");
  item.widUnlocked = known;
  item.widComplete = kit::Box(known, "widComplete", "card-highlight", {}, kRowSize).object();
  kit::Image(*item.widComplete, "crown", "icon-crown", {384, 168});
  item.txtName = KeyedText(known, "txtName", {-4, 158}, {640, 56}, kit::Body.Left());
  // SetData pairs cells with levels by index, so they are added in order, and there must be no
  // more of them than a record has levels.
  for (int level = 1; level <= 4; ++level) item.columns.emplace_back(AddCell(known, level));
  item.txtGoal = KeyedText(known, "txtGoal", {0, -160}, {840, 48}, kit::Caption);
  item.widLocked = AddCover(root);
  // Sits on the root and not under either look, because SetData fills in the number for known and
  // unknown species alike.
  SceneObject& tag = kit::Box(root, "number", "pill", {-380, 160}, {80, 56}).object();
  item.txtNumber = kit::Text(tag, "txtNumber", {}, {0, -2}, {72, 48}, kit::Number.Sized(36));
}

void BuildBookPanel(SceneObject& root) {
  auto& panel = root.Add<PanelBook>();
  SceneObject& card = kit::Dialog(root, "@book.title", {1008, 1696});
  kit::Image(card, "icon", "icon-book", {-424, 728});
  panel.uiCollected = kit::Bar(card, "uiCollected", "bar-yellow", {44, 728}, {840, 64});
  panel.txtCollected = TextOnBar(*panel.uiCollected, "txtCollected");
  kit::Box(card, "well", "card-inset", {0, -64}, {944, 1472});
  panel.scrollView = kit::List<BookList>(card, "scrollView", {-12, -64}, {888, 1448}, kRowHeight);
  // Has to be in place before PanelBook starts, which is when the list gets its rows.
  panel.scrollView->itemTemplate = &engine::Resources::Get(kBookRowPath);
  panel.btnClose = kit::CloseButton(card);
}
