/*
 * Paints sprites by running small drawing programs. Painter first gathers the blocks and `frames`
 * lines of all the files, and then PaintAll runs them, so a block may use one that is defined
 * later. Picture runs a block on an empty canvas and gives the result, while Run can also let a
 * block change a canvas that already holds something, which is how frames and `apply` work.
 * RunStatement takes the statements off the front of a body one by one.
 */
#include "baker/sprite_source.h"

#include <fmt/core.h>

#include <algorithm>
#include <span>

namespace baker {
namespace {

using Lines = std::span<const SourceLine>;

constexpr int kMaxSize = 2048;
constexpr char kOutlineSymbol = 'k';

// Every statement has arguments, so a single word can only be a row of pixels.
bool IsRow(const SourceLine& line) { return line.words.size() == 1; }

// Removes the grid at the front of `lines` and returns it.
Lines TakeRows(Lines& lines) {
  const Lines rows(lines.begin(), std::find_if_not(lines.begin(), lines.end(), IsRow));
  lines = lines.subspan(rows.size());
  return rows;
}

int Offset(const SourceLine& line, size_t index) { return line.Int(index, -kMaxSize, kMaxSize); }

Rect Area(const SourceLine& line, size_t first) {
  return {Offset(line, first), Offset(line, first + 1), line.Int(first + 2, 1, kMaxSize),
          line.Int(first + 3, 1, kMaxSize)};
}

// Pixels of the outline's own colour get no outline, so outlining twice changes nothing.
Image Outlined(const Image& image, Color ink) {
  const auto filled = [&](int x, int y) {
    return !image.At(x, y).clear() && image.At(x, y) != ink;
  };
  // Only the four direct neighbours count, so a lone pixel gets four pixels of ink and no corners.
  // The size stays the same, so a shape that touches the edge has no outline there.
  return Generate(image.width(), image.height(), [&](int x, int y) {
    const bool touches =
        filled(x - 1, y) || filled(x + 1, y) || filled(x, y - 1) || filled(x, y + 1);
    return image.At(x, y).clear() && touches ? ink : image.At(x, y);
  });
}

// Holds the blocks of an atlas's sources by name, and runs their statements on demand.
class Painter {
 public:
  explicit Painter(const Palette& palette) : palette_(palette) {}

  // The lines must outlive the painter.
  void AddFile(Lines lines) {
    while (!lines.empty()) {
      // The reference is into the file's lines, not the span, so it stays good when `lines` moves
      // on. AddBlock moves `lines` past the block's end.
      const SourceLine& header = lines.front();
      lines = lines.subspan(1);
      if (header.keyword() == "frames") {
        animations_.push_back(&header);
      } else {
        AddBlock(header, lines);
      }
    }
  }

  Sprites PaintAll() {
    Sprites sprites;
    for (const auto& [name, block] : blocks_) {
      const SourceLine& header = *block.header;
      // A pose is run on another picture and need not give one by itself.
      if (header.keyword() == "pose") continue;
      // Parts are painted too, though not kept, so that a mistake in an unused one is found.
      const Image image = Picture(name, header);
      if (header.keyword() == "sprite") sprites[name] = {image, Border(header, image), header};
    }
    // After the sprites, so that a frame whose name is taken fails.
    for (const SourceLine* animation : animations_) PaintFrames(*animation, sprites);
    return sprites;
  }

 private:
  struct Block {
    const SourceLine* header;
    Lines body;
    bool running = false;
  };

  void AddBlock(const SourceLine& header, Lines& rest) {
    const auto opensBlock = [](const SourceLine& line) {
      return line.keyword() == "sprite" || line.keyword() == "part" || line.keyword() == "pose";
    };
    if (!opensBlock(header)) header.Fail("expected 'sprite', 'part', 'pose' or 'frames'");
    if (header.keyword() != "sprite") header.ExpectEnd(2);
    const std::string& name = header.Word(1);
    const auto end = std::find_if(rest.begin(), rest.end(), [&](const SourceLine& line) {
      return line.keyword() == "end" || opensBlock(line);
    });
    // The search also stops at the next block, so a forgotten `end` is reported for the block that
    // lacks it.
    if (end == rest.end() || opensBlock(*end)) header.Fail(fmt::format("'{}' has no 'end'", name));

    const Lines body(rest.begin(), end);
    rest = rest.subspan(body.size() + 1);
    const auto [block, isNew] = blocks_.emplace(name, Block{&header, body});
    if (!isNew) {
      const SourceLine& first = *block->second.header;
      header.Fail(fmt::format("'{}' is already defined at {}:{}", name, first.file, first.number));
    }
  }

  static std::optional<std::array<int, 4>> Border(const SourceLine& header, const Image& image) {
    if (header.words.size() == 2) return std::nullopt;
    if (header.Word(2) != "border") header.Fail("expected 'border' after the name");
    header.ExpectEnd(7);
    const int left = header.Int(3, 0, image.width());
    const int top = header.Int(4, 0, image.height());
    // The last two numbers may use only what the first two leave: in a picture 16 wide, 6 on the
    // left allows up to 10 for the third.
    return {{left, top, header.Int(5, 0, image.width() - left),
             header.Int(6, 0, image.height() - top)}};
  }

  void PaintFrames(const SourceLine& line, Sprites& sprites) {
    constexpr size_t kFirstPose = 3;
    const Image still = Picture(line.Word(2), line);
    size_t word = kFirstPose;
    // Word(3) fails when there is no pose, so the body can run before the test. `frames fly body
    // up down` makes fly_f0 from up and fly_f1 from down, each on a fresh copy of body.
    do {
      Image frame = still;
      Run(line.Word(word), line, frame);
      const std::string name = fmt::format("{}_f{}", line.Word(1), word - kFirstPose);
      if (!sprites.emplace(name, Sprite{frame, std::nullopt, line}).second) {
        line.Fail(fmt::format("'{}' is already defined", name));
      }
    } while (++word < line.words.size());
  }

  Image Picture(const std::string& name, const SourceLine& user) {
    Image image;
    Run(name, user, image);
    if (image.empty()) user.Fail(fmt::format("'{}' has no pixels", name));
    return image;
  }

  void Run(const std::string& name, const SourceLine& user, Image& canvas) {
    const auto found = blocks_.find(name);
    if (found == blocks_.end()) user.Fail(fmt::format("nothing is named '{}'", name));
    Block& block = found->second;
    // `running` stays set while a block's statements run, so this catches a loop through other
    // blocks as well.
    if (block.running) user.Fail(fmt::format("'{}' is made from itself", name));

    block.running = true;
    Lines rest = block.body;
    // Opening rows are taken only on an empty canvas. When frames or `apply` run a block the
    // canvas is already filled, so rows there reach RunStatement and fail.
    if (canvas.empty()) canvas = Grid(TakeRows(rest));
    while (!rest.empty()) RunStatement(rest, canvas);
    block.running = false;
  }

  // Runs the statement at the front of `rest` and removes it.
  void RunStatement(Lines& rest, Image& canvas) {
    const SourceLine& line = rest.front();
    const std::string& keyword = line.keyword();
    // Removed before it runs, because 'at' takes the rows that follow it.
    rest = rest.subspan(1);

    if (IsRow(line)) {
      line.Fail("rows of pixels must open their block or follow 'at'");
    } else if (keyword == "size") {
      line.ExpectEnd(3);
      // On a canvas with pixels this trims or extends at the right and bottom; on an empty one it
      // gives a clear picture.
      canvas = canvas.Cropped({0, 0, line.Int(1, 1, kMaxSize), line.Int(2, 1, kMaxSize)});
    } else if (keyword == "from") {
      canvas = Picture(line.Word(1), line);
      for (size_t word = 2; word < line.words.size(); ++word) Transform(line, word, canvas);
    } else if (canvas.empty()) {
      line.Fail("a picture starts with rows of pixels, 'size' or 'from'");
    } else if (keyword == "draw") {
      Place(Picture(line.Word(1), line), line, 2, canvas);
    } else if (keyword == "at") {
      const Lines rows = TakeRows(rest);
      if (rows.empty()) line.Fail("'at' needs rows of pixels");
      Place(Grid(rows), line, 1, canvas);
    } else if (keyword == "apply") {
      for (size_t word = 1; word < line.words.size(); ++word) Run(line.Word(word), line, canvas);
    } else if (keyword == "move" || keyword == "copy") {
      line.ExpectEnd(7);
      const Rect area = Area(line, 1);
      // Copied before the area is cleared. `move 0 0 4 4 1 0` then puts columns 0 to 3 at 1 to 4
      // and leaves column 0 clear in those rows. Clear pixels of the piece cover nothing.
      const Image piece = canvas.Cropped(area);
      if (keyword == "move") canvas.Fill(area, {});
      canvas.Draw(piece, area.x + Offset(line, 5), area.y + Offset(line, 6));
    } else if (keyword == "fill") {
      line.ExpectEnd(6);
      canvas.Fill(Area(line, 1), OneColor(line, 5));
    } else if (keyword == "recolor") {
      Recolor(line, canvas);
    } else if (keyword == "outline") {
      line.ExpectEnd(2);
      canvas = Outlined(canvas, OneColor(line, 1));
    } else {
      line.Fail(fmt::format("unknown statement '{}'", keyword));
    }
  }

  Image Grid(Lines rows) const {
    if (rows.empty()) return {};
    const size_t width = rows.front().keyword().size();
    for (const SourceLine& row : rows) {
      if (row.keyword().size() != width) {
        row.Fail(
            fmt::format("this row has {} pixels, the first has {}", row.keyword().size(), width));
      }
    }
    return Generate(width, rows.size(),
                    [&](int x, int y) { return palette_.Find(rows[y].keyword()[x], rows[y]); });
  }

  Color OneColor(const SourceLine& line, size_t word) const {
    if (line.Word(word).size() != 1) line.Fail("a colour is one character");
    return palette_.Find(line.Word(word).front(), line);
  }

  static void Transform(const SourceLine& line, size_t word, Image& image) {
    const std::string& option = line.Word(word);
    if (option == "mirror") {
      image = image.Mirrored();
    } else if (option == "flip") {
      image = image.Flipped();
    } else if (option == "turn") {
      image = image.Turned();
    } else {
      line.Fail(fmt::format("unknown option '{}'", option));
    }
  }

  // The position starts at word `first`, and the options follow it.
  void Place(Image piece, const SourceLine& line, size_t first, Image& canvas) const {
    int x = Offset(line, first), y = Offset(line, first + 1);
    bool behind = false;
    // Options act in the order written: `mirror turn` and `turn mirror` give different pictures.
    for (size_t word = first + 2; word < line.words.size(); ++word) {
      if (line.Word(word) == "behind") {
        behind = true;
      } else if (line.Word(word) == "outlined") {
        // The margin makes room for the outline, and the step back in x and y keeps the shape in
        // place: a 4 by 4 piece at (5, 5) becomes 6 by 6 at (4, 4).
        piece = Outlined(piece.Cropped({-1, -1, piece.width() + 2, piece.height() + 2}),
                         palette_.Find(kOutlineSymbol, line));
        --x;
        --y;
      } else {
        Transform(line, word, piece);
      }
    }
    // The layer is as big as the canvas, so that `behind` needs just a swap: the piece's layer
    // becomes the canvas and the old canvas is drawn over it.
    Image layer(canvas.width(), canvas.height());
    layer.Draw(piece, x, y);
    if (behind) std::swap(layer, canvas);
    canvas.Draw(layer, 0, 0);
  }

  void Recolor(const SourceLine& line, Image& canvas) const {
    line.ExpectEnd(7);
    const std::string& from = line.Word(1);
    const std::string& to = line.Word(2);
    if (from.size() != to.size()) line.Fail("'recolor' needs one new colour for each old one");
    const Rect area = line.words.size() > 3 ? Area(line, 3) : canvas.bounds();
    // Matches are sought in this untouched copy, so `recolor ab ba` swaps two colours; on the
    // canvas itself, the b made from a would turn back into a. The match is by colour, so symbols
    // that share one are alike.
    const Image before = canvas;
    for (size_t i = 0; i < from.size(); ++i) {
      const Color oldColor = palette_.Find(from[i], line);
      const Color newColor = palette_.Find(to[i], line);
      for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
          if (before.At(x, y) == oldColor) canvas.Set(x, y, newColor);
        }
      }
    }
  }

  const Palette& palette_;
  std::map<std::string, Block> blocks_;
  std::vector<const SourceLine*> animations_;
};

}  // namespace

Sprites PaintSprites(const std::vector<std::vector<SourceLine>>& files, const Palette& palette) {
  Painter painter(palette);
  // The painter keeps pointers into these lines, so the loop must not copy them.
  for (const auto& lines : files) painter.AddFile(lines);
  return painter.PaintAll();
}

Sprites ReadSprites(const Path& folder, const Palette& palette) {
  std::vector<std::vector<SourceLine>> files;
  for (const Path& file : ListFiles(folder, ".px")) files.push_back(ReadSource(file));
  return PaintSprites(files, palette);
}

}  // namespace baker
