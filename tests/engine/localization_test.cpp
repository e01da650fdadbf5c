#include "engine/text/localization.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/assets/asset_files.h"
#include "engine/text/text_layout.h"
#include "support/engine_test.h"

namespace {

using namespace engine;

class LocalizationTest : public EngineTest {
 protected:
  static void UseTable(const std::string& csv) {
    Localization::SetLoader([csv](const std::string&) { return csv; });
    Localization::Invalidate();
  }
};

TEST_F(LocalizationTest, ReadsQuotesCommentsAndLineBreaks) {
  UseTable("KEY,en,ko\r\n# note\r\n\r\n@a,\"One, \"\"two\"\"\",하나\\n둘\r\n@c,鳥\\-鳥,c\n");
  EXPECT_EQ(Localization::Get("@a"), "One, \"two\"");
  EXPECT_EQ(Localization::Get("@c"), "鳥\u200b鳥");
  EXPECT_EQ(WithoutBreakMarks("\u200b鳥\u200b\u200b鳥\u200b"), "鳥鳥");
  Localization::SetLanguage("ko");
  EXPECT_EQ(Localization::Get("@a"), "하나\n둘");
  Localization::SetLanguage("xx");
  EXPECT_EQ(Localization::language(), "en");
  EXPECT_EQ(Localization::Get("@b"), "@b");
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(LocalizationTest, ADamagedTableNamesItsLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"KEY\n", ":1: the header"},
      {"KEY,en,ko\n@a,one\n", ":2: @a needs"},
      {"KEY,en,ko\n@a,one,\n", ":2: @a needs"},
      {"KEY,en,ko\n@a,one, two,three\n", ":2: @a needs"},
      {"KEY,en\n@a,one\n\n@a,two\n", ":4: @a is defined twice"}};
  for (const auto& [csv, expected] : cases) {
    UseTable(csv);
    try {
      Localization::Has("@a");
      ADD_FAILURE() << csv;
    } catch (const AssetError& error) {
      EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
    }
  }
}

// A character without a glyph logs an error, which fails the test.
TEST_F(LocalizationTest, EveryPackagedTextHasItsGlyphs) {
  ASSERT_FALSE(Localization::Keys().empty());
  for (const std::string& language : Localization::knownLanguages()) {
    Localization::SetLanguage(language);
    Font& font = Font::Get(language == "ja" ? "pixel-ja" : "pixel");
    for (const std::string& key : Localization::Keys()) {
      TextLayout::Break(Localization::Get(key), font, 1000);
      EXPECT_EQ(TakeErrors(), std::vector<std::string>()) << key << " in " << language;
    }
  }
}

TEST_F(LocalizationTest, LinesBreakAsEachScriptWants) {
  Font& font = Font::Get("pixel");
  const struct {
    const char *text, *widest;
    std::vector<size_t> lineLengths;
    bool splitsAWord = false;
  } cases[] = {
      {"aa aa aa", "aa aa", {5, 2}},
      {"aa   aa", "aaa", {2, 2}},
      {"a\n\na", "aaa", {1, 0, 1}},
      {"aaaaa", "aaa", {3, 2}, true},
      {"새 새새새", "새새새", {1, 3}},
      // Without marks, any two characters may part, but for what must not begin or end a line.
      {"鳥鳥鳥鳥", "鳥鳥鳥", {3, 1}},
      {"鳥鳥鳥。", "鳥鳥鳥", {2, 2}},
      {"鳥鳥鳥ょ", "鳥鳥鳥", {2, 2}},
      {"鳥鳥ーー", "鳥鳥鳥", {1, 3}},
      {"鳥鳥「鳥", "鳥鳥鳥", {2, 2}},
      // A number keeps what it counts, even across a space.
      {"全68羽", "全68", {1, 3}},
      {"共有 68 只", "共有 68", {2, 4}},
      {"보상으로 100 코인을 받아요", "100 코인을", {4, 7, 3}},
      // ... unless the line could end only inside a word.
      {"보상으로 100 코인을 받아요", "보상으로", {4, 3, 3, 3}},
      // With marks, only they and punctuation part the characters; the marks take no room.
      {"鳥鳥\u200b鳥鳥", "鳥鳥鳥", {2, 2}},
      {"鳥。鳥鳥\u200b鳥", "鳥鳥鳥", {2, 3}},
      {"鳥鳥鳥鳥\u200b鳥", "鳥鳥鳥", {3, 2}, true},
      // Half-width marks are marks too, and a no-break space holds a number to its counter.
      {"鳥鳥鳥｡", "鳥鳥鳥", {2, 2}},
      {"鳥鳥鳥・", "鳥鳥鳥", {2, 2}},
      {"共有68\u00a0只鸟", "共有68\u00a0", {2, 5}},
      // A line rather ends after a sentence, and a paragraph in more than a word or two.
      {"是否\u200b同意\u200b个性化\u200b广告？不同意\u200b也能玩。",
       "你的鸟和记录只保存在这台电脑上",
       {10, 7}},
      {"爱心\u200b用光，游戏\u200b就\u200b结束！", "爱心用光，游戏就", {7, 4}},
      {"时间\u200b用完\u200b也一样。爱心\u200b用光，游戏\u200b就\u200b结束！",
       "时间用完也一样。爱心用光，游戏就",
       {8, 11}},
  };
  for (const auto& test : cases) {
    const float width = TextLayout::Break(test.widest, font, 1000).size().x;
    const TextLayout layout = TextLayout::Break(test.text, font, width);
    std::vector<size_t> lengths;
    for (const TextLayout::Line& line : layout.lines) lengths.push_back(line.glyphs.size());
    EXPECT_EQ(lengths, test.lineLengths) << test.text;
    EXPECT_EQ(layout.splitAWord, test.splitsAWord) << test.text;
  }
}

// Where spaces part the words, a line that has room for the widest of them never splits one.
TEST_F(LocalizationTest, NoWordIsSplitWhereASpaceWouldDo) {
  Font& font = Font::Get("pixel");
  std::vector<std::string> texts = {"보상으로 100 코인을 받아요", "You won 100 coins!"};
  for (const char* language : {"en", "ko"}) {
    Localization::SetLanguage(language);
    for (const std::string& key : Localization::Keys()) texts.push_back(Localization::Get(key));
  }
  // Finer than the narrowest glyph, so that every way of breaking each text is tried.
  constexpr float kStep = 1.0f / 32;
  for (const std::string& text : texts) {
    float widest = 0;
    for (const char* word = text.c_str(); *word;) {
      const size_t length = std::strcspn(word, " \n");
      const std::string_view shown(word, length);
      widest = std::max(widest, TextLayout::Break(shown, font, 1000).size().x);
      word += length + (word[length] != 0);
    }
    const float whole = TextLayout::Break(text, font, 1000).size().x;
    std::optional<float> splits;
    for (float width = widest; width <= whole && !splits; width += kStep) {
      if (TextLayout::Break(text, font, width).splitAWord) splits = width;
    }
    EXPECT_EQ(splits, std::nullopt) << text << " (its widest word is " << widest << ")";
  }
}

// A glyph drawn from rows of text, "#" for ink.
Glyph GlyphOf(const std::vector<std::string>& rows, int advance) {
  Glyph glyph{static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), advance, 0, {}};
  for (const std::string& row : rows) {
    for (const char pixel : row) glyph.ink.push_back(pixel == '#');
  }
  return glyph;
}

std::vector<std::string> RowsOf(const Glyph& glyph) {
  std::vector<std::string> rows;
  for (int y = 0; y < glyph.height; ++y) {
    rows.emplace_back();
    for (int x = 0; x < glyph.width; ++x) rows.back() += glyph.ink[y * glyph.width + x] ? '#' : '.';
  }
  return rows;
}

TEST_F(LocalizationTest, WideningAStrokeNeverJoinsItToTheNext) {
  const struct {
    std::vector<std::string> thin;
    int advance;
    std::vector<std::string> bold;
    int boldAdvance;
  } cases[] = {
      // Runs grow to the right, but not over the last clear pixel before the next stroke.
      {{".#..#.#.", ".######."}, 8, {".##.#.##.", ".#######."}, 9},
      // One clear column before the ink at most, and one after it.
      {{"...##...", "..#.#..."}, 8, {"..###...", ".#.##..."}, 6},
      {{"#.......", "........"}, 8, {"##.......", "........."}, 3},
      {{"....", "...."}, 4, {"....", "...."}, 4},
  };
  for (const auto& test : cases) {
    const Glyph bold = Embolden(GlyphOf(test.thin, test.advance));
    EXPECT_EQ(RowsOf(bold), test.bold) << test.thin[0];
    EXPECT_EQ(bold.advance, test.boldAdvance) << test.thin[0];
  }
}

// Our own letters have stems two pixels wide; the other scripts' glyphs must not look thinner,
// but where a stroke is one pixel from the next, both stay apart.
TEST_F(LocalizationTest, OtherScriptsHaveStrokesAsWideAsOursWhereThereIsRoom) {
  for (const char32_t character : {U'鳥', U'보', U'タ', U'の', U'獲', U'獎', U'勵'}) {
    const Glyph& glyph = Font::Get("pixel").GlyphOf(character);
    for (int y = 0; y < glyph.height; ++y) {
      const auto row = glyph.ink.begin() + y * glyph.width;
      for (auto run = std::find(row, row + glyph.width, 1); run != row + glyph.width;) {
        const auto end = std::find(run, row + glyph.width, 0);
        const bool cramped = end + 1 < row + glyph.width && end[1] == 1;
        EXPECT_TRUE(end - run >= 2 || cramped)
            << "U+" << std::hex << static_cast<uint32_t>(character) << " row " << std::dec << y;
        run = std::find(end, row + glyph.width, 1);
      }
    }
  }
}

// Clear columns between the ink of two neighbours, in line heights.
float GapBetween(const Glyph& left, const Glyph& right) {
  const auto columns = [](const Glyph& glyph) {
    int first = glyph.width, last = -1;
    for (int y = 0; y < glyph.height; ++y) {
      for (int x = 0; x < glyph.width; ++x) {
        if (!glyph.ink[y * glyph.width + x]) continue;
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
    return std::pair(first, last);
  };
  const auto height = [](const Glyph& glyph) { return static_cast<float>(glyph.height); };
  return static_cast<float>(left.advance - 1 - columns(left).second) / height(left) +
         static_cast<float>(columns(right).first) / height(right);
}

// A word of another script reads as one word, not as spaced letters, and yet none of its glyphs
// touches one of our letters after it.
TEST_F(LocalizationTest, OtherScriptsSpaceTheirLettersAsOursDo) {
  Font& font = Font::Get("pixel");
  const float ours = GapBetween(font.GlyphOf('a'), font.GlyphOf('b'));
  for (const char* word : {"상점", "도감", "다시하기", "図鑑", "獲得獎勵", "商店"}) {
    const std::u32string letters = DecodeUtf8(word);
    for (size_t i = 0; i + 1 < letters.size(); ++i) {
      EXPECT_LE(GapBetween(font.GlyphOf(letters[i]), font.GlyphOf(letters[i + 1])), 2 * ours)
          << word << " " << i;
    }
  }
  Font& japanese = Font::Get("pixel-ja");
  const std::u32string katakana = DecodeUtf8("ショップ");
  for (size_t i = 0; i + 1 < katakana.size(); ++i) {
    EXPECT_LE(GapBetween(japanese.GlyphOf(katakana[i]), japanese.GlyphOf(katakana[i + 1])),
              2 * ours)
        << "ショップ " << i;
  }
  for (const char32_t before : {U'더', U'鑑', U'プ'}) {
    EXPECT_GT(GapBetween(font.GlyphOf(before), font.GlyphOf('(')), 0)
        << "U+" << std::hex << static_cast<uint32_t>(before);
  }
}

// Full-width punctuation keeps the clear side of its cell, which parts it from the next word as a
// space would, and stays close to its own: "され、どこ" and "是否同意個人化廣告？不同意" must not
// read as one word, nor "電腦上 ，" as two.
TEST_F(LocalizationTest, FullWidthPunctuationKeepsItsRoom) {
  for (const char* name : {"pixel", "pixel-ja"}) {
    Font& font = Font::Get(name);
    const float ours = GapBetween(font.GlyphOf('a'), font.GlyphOf('b'));
    const Glyph& letter = font.GlyphOf(U'見');
    const auto hex = [](char32_t mark) { return static_cast<uint32_t>(mark); };
    for (const char32_t mark : {U'、', U'。', U'，', U'！', U'？', U'」', U'）'}) {
      EXPECT_GE(GapBetween(font.GlyphOf(mark), letter), 3 * ours) << name << std::hex << hex(mark);
      EXPECT_LE(GapBetween(letter, font.GlyphOf(mark)), 2 * ours) << name << std::hex << hex(mark);
    }
    for (const char32_t mark : {U'「', U'（'}) {
      EXPECT_GE(GapBetween(letter, font.GlyphOf(mark)), 3 * ours) << name << std::hex << hex(mark);
      EXPECT_LE(GapBetween(font.GlyphOf(mark), letter), 2 * ours) << name << std::hex << hex(mark);
    }
  }
}

// Clear columns between the ink of a text's first glyph and the ink after it, drawn at a line
// height in pixels. A column is clear where no pixel is more than a quarter inked.
int ClearColumnsAfterFirst(const std::string& text, Font& font, float lineHeight) {
  const size_t firstLength = std::max(std::countl_one(static_cast<uint8_t>(text[0])), 1);
  const TextStyle style{lineHeight, lineHeight / static_cast<float>(font.sheetHeight()),
                        TextAlignment::Left};
  const auto inked = [&](const std::string& shown) {
    const Texture picture = RasterizeText(TextLayout::Break(shown, font, 1000), style);
    std::vector<bool> columns(picture.width());
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x)
        columns[x] = columns[x] || picture.GetPixel(x, y).a >= 64;
    }
    return columns;
  };
  const std::vector<bool> first = inked(text.substr(0, firstLength)), all = inked(text);
  const int last =
      static_cast<int>(first.rend() - std::find(first.rbegin(), first.rend(), true)) - 1;
  const auto next = std::find(all.begin() + last + 1, all.end(), true);
  return static_cast<int>(next - all.begin()) - last - 1;
}

// Glyphs of thin strokes are drawn on whole pixels between the whole multiples of their font; they
// must still stand as close as at those, and yet never touch a neighbour from another font.
TEST_F(LocalizationTest, GlyphsStandAsCloseAtEverySize) {
  Font &font = Font::Get("pixel"), &japanese = Font::Get("pixel-ja");
  const std::pair<Font*, const char*> words[] = {
      {&japanese, "ランキング"}, {&japanese, "よーい"}, {&font, "蛋里面是谁呢"}, {&font, "排行榜"}};
  const std::pair<Font*, const char*> marks[] = {
      {&font, "러!"}, {&font, "기!"}, {&font, "더("}, {&font, "다."}, {&japanese, "タ!"}};
  for (float lineHeight = 14; lineHeight <= 90; lineHeight += 0.25f) {
    const float fontPixel = lineHeight / 16;
    for (const auto& [face, word] : words) {
      const std::u32string letters = DecodeUtf8(word);
      for (size_t i = 0; i + 1 < letters.size(); ++i) {
        std::string pair = std::string(word).substr(3 * i, 6);
        EXPECT_LE(ClearColumnsAfterFirst(pair, *face, lineHeight), std::round(2 * fontPixel))
            << pair << " at " << lineHeight;
      }
    }
    for (const auto& [face, pair] : marks) {
      EXPECT_GE(ClearColumnsAfterFirst(pair, *face, lineHeight), 1) << pair << " at " << lineHeight;
    }
  }
}

// The clear columns of a picture before its first ink and after its last.
std::pair<int, int> ClearEdges(const Texture& picture) {
  int first = picture.width(), last = -1;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.GetPixel(x, y).a == 0) continue;
      first = std::min(first, x);
      last = std::max(last, x);
    }
  }
  return {first, picture.width() - 1 - last};
}

// The room that a full-width mark keeps at the end or start of a line does not count where the line
// is aligned: "欢迎！" stands in the middle, and "（通常" starts where the lines around it do.
TEST_F(LocalizationTest, LinesAlignByTheirInk) {
  Font& font = Font::Get("pixel");
  for (const float lineHeight : {24.0f, 36.0f, 43.75f}) {
    const TextStyle centred{lineHeight, lineHeight / 12};
    // A glyph keeps one clear column of its own before and after its ink.
    const float fontPixel = std::ceil(lineHeight / 16);
    for (const char* line : {"欢迎！", "優勝！", "好。", "「鸟」"}) {
      const auto [before, after] =
          ClearEdges(RasterizeText(TextLayout::Break(line, font, 100), centred));
      EXPECT_LE(std::abs(before - after), fontPixel) << line << " at " << lineHeight;
    }
    TextStyle left = centred;
    left.alignment = TextAlignment::Left;
    const int bracketed =
        ClearEdges(RasterizeText(TextLayout::Break("（通常", font, 100), left)).first;
    const int plain = ClearEdges(RasterizeText(TextLayout::Break("通常", font, 100), left)).first;
    EXPECT_LE(std::abs(bracketed - plain), fontPixel) << lineHeight;
  }
}

}  // namespace
