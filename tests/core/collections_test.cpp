/*
 * Pins down the edge behaviour of the list, array, dictionary and enumeration helpers and of the
 * cache, ring and grid containers. Each test works on small literal values, often changing one
 * container step by step, so the order of the calls within a test matters. Indexes outside a range
 * are the recurring theme, as some calls wrap or clamp them, some ignore them and others throw.
 * Tests of random helpers compare with a copy of the shared generator, and the grid test also
 * reads the logged errors.
 */
#include <map>

#include "core/collections/circular_buffer.h"
#include "core/collections/enum_extension.h"
#include "core/collections/grid.h"
#include "core/collections/list_extension.h"
#include "core/collections/lru_cache.h"
#include "core/collections/wrappers.h"
#include "support/engine_test.h"

namespace Jorvu {
namespace {

using CollectionsTest = EngineTest;
using Ints = std::vector<int>;
using Texts = std::vector<std::string>;

TEST_F(CollectionsTest, IndexesWrapClampOrAreRefused) {
  Ints list{10, 11, 12};
  // The list has three items, so 7 wraps to index 1. -1 means the last item, and multiples of the
  // length land on the first, while -4 is refused below.
  for (const auto& [index, item] : {std::pair{-1, 12}, {3, 10}, {7, 11}, {-3, 10}, {-6, 10}}) {
    EXPECT_EQ(ListExtension::Get(list, index), item) << index;
  }
  EXPECT_THROW(ListExtension::Get(list, -4), std::out_of_range);
  EXPECT_THROW(ListExtension::Get(Ints(), 0), std::out_of_range);

  EXPECT_EQ(ListExtension::Splice(list, 1, 10), (Ints{11, 12}));
  // A negative start becomes 0; it does not count from the end.
  EXPECT_EQ(ListExtension::Splice(list, -2, 2), (Ints{10, 11}));
  EXPECT_EQ(ListExtension::Splice(list, 5, 1), Ints());
  EXPECT_EQ(ListExtension::Splice(list, 0, -1), Ints());

  // The first two swaps name an index outside the list and change nothing, so only the third shows
  // in the result.
  ListExtension::Swap(list, 0, 3);
  ListExtension::Swap(list, -1, 1);
  ListExtension::Swap(list, 0, 1);
  EXPECT_EQ(list, (Ints{11, 10, 12}));
}

TEST_F(CollectionsTest, ShuffleAndChoiceDrawInAFixedOrder) {
  // A copy, which draws the same numbers as the shared generator from here on without advancing
  // it.
  engine::Rng twin = engine::Random::shared();
  Ints expected = ListUtil::NumericList(8), list = expected;
  // Seven draws for eight items: item i is swapped with one from i onwards, and the last has no
  // choice left.
  for (int i = 0; i < 7; ++i) std::swap(expected[i], expected[twin.Range(i, 8)]);
  EXPECT_EQ(&ListExtension::Shuffle(list), &list);
  EXPECT_EQ(list, expected);

  // One item or none must not draw, or the twin would be out of step in the checks after this.
  EXPECT_EQ(ArrayExtension::Shuffle(Ints{5}), Ints{5});
  EXPECT_EQ(ListExtension::Choice(Ints()), 0);
  EXPECT_EQ(ListExtension::Choice(list), list[twin.Range(0, 8)]);
  // Equal next numbers show that both generators have drawn equally often.
  EXPECT_EQ(engine::Random::shared().Next(), twin.Next());
}

TEST_F(CollectionsTest, SearchesStayInsideTheirStretch) {
  using namespace ArrayExtension;
  const int array[] = {1, 2, 1, 3};
  EXPECT_EQ(IndexOf(array, 1, 1), 2);
  // The stretch covers indexes 0 to 2, so the 3 at index 3 stays outside.
  EXPECT_EQ(IndexOf(array, 3, 0, 3), -1);
  // A start equal to the length is allowed and finds nothing; 5 is past it and throws.
  EXPECT_EQ(IndexOf(array, 1, 4), -1);
  EXPECT_EQ(LastIndexOf(array, 1, 3), 2);
  // Searches backwards over indexes 3 and 2 only; the 2 sits at index 1.
  EXPECT_EQ(LastIndexOf(array, 2, 3, 2), -1);
  EXPECT_THROW(IndexOf(array, 1, 5), std::out_of_range);
  EXPECT_THROW(IndexOf(array, 1, 2, 3), std::out_of_range);
  EXPECT_THROW(LastIndexOf(array, 1, 4), std::out_of_range);
  EXPECT_THROW(LastIndexOf(array, 1, 1, 3), std::out_of_range);
  // Order and repeats do not count, but each side must hold every value of the other.
  EXPECT_TRUE(SimilarTo(array, Ints{3, 2, 1}));
  EXPECT_FALSE(SimilarTo(array, Ints{1, 2, 3, 4}));
  EXPECT_FALSE(SimilarTo(array, Ints{1, 2}));
}

TEST_F(CollectionsTest, ForEachVisitsWhatTheActionAppends) {
  Texts list{"a", "b"};
  std::string visited;
  ListExtension::ForEach(list, [&](const std::string& item) {
    if (item == "a") list.push_back("c");
    // The append may move the list's storage, and item is read after it, so the action must not be
    // given a reference into the list. The length has to be read anew at each step, or "c" would
    // be missed.
    visited += item;
  });
  EXPECT_EQ(visited, "abc");
}

TEST_F(CollectionsTest, BuildsAndConvertsLists) {
  EXPECT_EQ(ListUtil::NumericList(4, 0, 0), (Ints{0, 0, 0, 0}));
  // With a list of exclusions, even an empty one, equal numbers are kept only once.
  EXPECT_EQ(ListUtil::NumericList(4, 0, 0, {}), Ints{0});
  EXPECT_EQ(ListUtil::NumericArray(5, 1, 1, Ints{2, 4}), (Ints{1, 3, 5}));
  // Counting past the largest int wraps to the smallest.
  EXPECT_EQ(ListUtil::NumericList(2, INT32_MAX, 1), (Ints{INT32_MAX, INT32_MIN}));
  EXPECT_THROW(ListUtil::Populate(-1, 0), std::invalid_argument);

  EXPECT_EQ(ListExtension::ToIntArray(Texts{"12", ""}), (Ints{12, 0}));
  EXPECT_EQ(ListExtension::ToFloatArray(Ints{2}), std::vector{2.0f});
  EXPECT_THROW(ListExtension::ToIntArray(std::vector{1.5f}), std::invalid_argument);
  EXPECT_EQ(ArrayExtension::Join(std::vector{0.1f, 2.0f}, "--"), "0.1--2");
  EXPECT_EQ(ArrayExtension::Concat(ArrayExtension::Add(Ints{1}, 2), Ints{3}), (Ints{1, 2, 3}));

  struct Sheep {
    std::shared_ptr<Sheep> Clone() const { return std::make_shared<Sheep>(*this); }
    int age;
  };
  const std::vector<std::shared_ptr<Sheep>> flock{std::make_shared<Sheep>(Sheep{3}), nullptr};
  const auto clones = ListExtension::Clone(flock);
  EXPECT_NE(clones[0], flock[0]);
  EXPECT_EQ(clones[0]->age, 3);
  // An empty pointer stays empty; nothing is cloned for it.
  EXPECT_EQ(clones[1], nullptr);
}

TEST_F(CollectionsTest, ADictionaryEntryWithoutTextDoesNotCount) {
  const std::map<int, std::string> names{{1, "wren"}, {2, ""}};
  EXPECT_TRUE(DictionaryExtension::Has(names, 1));
  EXPECT_FALSE(DictionaryExtension::Has(names, 2));
  // The key is present, so its empty text is returned; the fallback serves only keys that are
  // missing.
  EXPECT_EQ(DictionaryExtension::Get(names, 2, "?"), "");
  EXPECT_EQ(DictionaryExtension::Get(names, 3, "?"), "?");
}

TEST_F(CollectionsTest, EnumerationsServeAsFlagsAndKeys) {
  using namespace EnumExtension;
  // The values 0 to 3 double as bits: Left is 1, Right is 2 and Both is 1 | 2 = 3.
  enum class Side { None, Left, Right, Both, Count };
  EXPECT_EQ(SetFlag(Side::Left, Side::Right), Side::Both);
  // The toggle has already cleared Left, so unsetting it once more must leave Right alone.
  EXPECT_EQ(UnsetFlag(ToggleFlag(Side::Both, Side::Left), Side::Left), Side::Right);
  // All bits of the flag are needed, not just one of them.
  EXPECT_FALSE(HasFlag(Side::Left, Side::Both));
  EXPECT_EQ(ConvertTo<Side>("Left", {{"Right", Side::Right}, {"Left", Side::Left}}), Side::Left);

  EnumWrapper<Side, IntList> table;
  table[Side::Both] = engine::DataNode::Parse(R"({"items": [4, 5]})", "test").As<IntList>();
  EXPECT_EQ(table[Side::Both].items, (Ints{4, 5}));
  EXPECT_TRUE(table[Side::Left].items.empty());
  EXPECT_THROW(table[Side::Count], std::out_of_range);
}

TEST_F(CollectionsTest, ReadingRefreshesACachedKeyButReplacingDoesNot) {
  LRUCache<char, int> cache(2);
  cache['a'] = 1;
  cache['b'] = 2;
  EXPECT_EQ(cache.Get('a'), 1);
  // The read made "a" the newer of the two, so "b" gives way.
  cache['c'] = 3;
  EXPECT_EQ(cache.Get('b'), 0);
  EXPECT_FALSE(cache.Has('b'));
  cache['a'] = 9;
  // Replacing the value left "a" as the oldest, so it is dropped and "c" stays.
  cache['d'] = 4;
  EXPECT_FALSE(cache.Has('a'));
  cache.Remove('d');
  // The removal made room, so nothing is dropped for "e".
  cache['e'] = 5;
  EXPECT_TRUE(cache.Has('c'));
}

TEST_F(CollectionsTest, ARingReadsOldestFirstAndPrintsInSlotOrder) {
  CircularBuffer<int> ring(3);
  EXPECT_THROW(ring[0], std::out_of_range);
  // Five items in three slots: 4 and 5 overwrite 1 and 2, so the slots hold 4, 5, 3 and the oldest
  // is 3.
  for (int i = 1; i <= 5; ++i) ring.Add(i);
  Ints walked;
  for (const int item : ring) walked.push_back(item);
  EXPECT_EQ(walked, (Ints{3, 4, 5}));
  // Indexes count from the oldest item and wrap at the count: 3 is 0 again.
  EXPECT_EQ(ring[3], 3);
  EXPECT_EQ(ring.ToString(), "4, 5, 3");
  ring.Clear();
  ring.Add(7);
  EXPECT_EQ(ring.ToString(), "7");
}

TEST_F(CollectionsTest, GridsFlipAndTurn) {
  using namespace ArrayExtension;
  const Grid<int> wide{{1, 2, 3}, {4, 5, 6}}, square{{1, 2}, {3, 4}};
  EXPECT_EQ(FlipH(wide), (Grid<int>{{3, 2, 1}, {6, 5, 4}}));
  EXPECT_EQ(FlipV(wide), (Grid<int>{{4, 5, 6}, {1, 2, 3}}));
  // A half turn is refused for a grid that is not square, although the flips accept one.
  EXPECT_THROW(Rotate180(wide), std::out_of_range);
  // 450 is one quarter turn past a full circle, and positive degrees turn clockwise.
  EXPECT_EQ(Rotate(square, 450), (Grid<int>{{3, 1}, {4, 2}}));
  EXPECT_EQ(Rotate(square, 180), (Grid<int>{{4, 3}, {2, 1}}));
  EXPECT_EQ(Rotate(square, -90), (Grid<int>{{2, 4}, {1, 3}}));
  EXPECT_EQ(Rotate(square, -810), square);
  // -45 becomes 315, which is no quarter turn: the grid comes back unchanged and the error below
  // is logged.
  EXPECT_EQ(Rotate(square, -45), square);
  EXPECT_EQ(TakeErrors(), Texts{"Invalid input `deg=315`; degrees must be a multiple of 90"});
}

}  // namespace
}  // namespace Jorvu
