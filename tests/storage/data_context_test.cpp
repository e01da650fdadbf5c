/*
 * Checks the data layer that carries named values from a context to the setters bound to them. A
 * context holds properties by key, a property tells its listeners when its value really changes,
 * and a setter finds its property through the current context and converts the value to its own
 * type. Much of the work is deciding what counts as a change, so many tests count notifications.
 * Purse is the shared context; the tests reach it through instance(), and the first such call
 * creates it.
 */
#include "storage/data/data_context.h"

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <span>
#include <unordered_map>
#include <variant>

#include "core/numbers/big_integer.h"
#include "storage/data/data_setter.h"
#include "support/engine_test.h"

namespace {

using namespace Jorvu;

// The constructor is private and the base class is a friend, so instances come from the base.
class Purse : public DataContext<Purse> {
  friend DataContext<Purse>;
  Purse() = default;

  void Init() override {
    // The context is published after Init has run, so other code cannot find it half filled.
    EXPECT_EQ(context(), nullptr);
    AddData("COIN", std::make_shared<PropertyData<int>>(1500));
  }
};

// A setter that keeps each value it is given, in order, and counts how often it was awakened.
template <class T>
class Recorder : public DataSetter<T> {
 public:
  std::vector<T> values;
  int awakenings = 0;

 protected:
  void OnAwake() override { ++awakenings; }
  void OnValueChanged(const T& value) override { values.push_back(value); }
};

class DataContextTest : public EngineTest {
 protected:
  // Sets the key and the flag inside the build callback, while the object is still being made, so
  // they are in place when the setter starts looking for its property.
  template <class T>
  static Recorder<T>& Bind(const std::string& key, bool keepLive = false) {
    const auto build = [&](engine::SceneObject& object) {
      auto& setter = object.Add<Recorder<T>>();
      setter.dataTypeKey = key;
      setter.keepLiveOnDisabled = keepLive;
    };
    return *NewObject("setter", build).template Get<Recorder<T>>();
  }

  // Sets each value in turn on one property; beside each is how many changes its listener has
  // heard once it is set.
  void ExpectChanges(std::span<const std::pair<BoxedValue, int>> steps) {
    PropertyData<> property;
    int changes = 0;
    property.AddListener({this, [&] { ++changes; }});
    for (size_t step = 0; step < steps.size(); ++step) {
      property.SetValue(steps[step].first);
      EXPECT_EQ(changes, steps[step].second) << step;
    }
  }
};

TEST_F(DataContextTest, ListenersHearOfRealChangesOnly) {
  Purse& purse = Purse::instance();
  EXPECT_EQ(DataContext<>::context(), &purse);
  std::vector<std::pair<int, int>> changes;
  // Setting 1500 again is no change, and an unknown key is neither reported nor created. AddData
  // with true hands 5 to the existing listener as a change from 4; with false the listener is left
  // behind and hears neither 6 nor the later 7.
  purse.GetData("COIN")->AddListener({this, [&](const std::any& now, const std::any& before) {
                                        changes.emplace_back(std::any_cast<int>(now),
                                                             std::any_cast<int>(before));
                                      }});
  purse.SetData("COIN", 1500);
  purse.SetData("COIN", 4);
  purse.SetData("UNKNOWN", 9);
  purse.AddData("COIN", std::make_shared<PropertyData<int>>(5), true);
  purse.AddData("COIN", std::make_shared<PropertyData<int>>(6), false);
  purse.SetData("COIN", 7);
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{4, 1500}, {5, 4}}));
  EXPECT_EQ(purse.GetData("UNKNOWN"), nullptr);
}

// A reload registers every key again; a value that came in that way must still know its equals.
TEST_F(DataContextTest, RegisteringAnEqualValueAgainTellsNoOne) {
  Purse& purse = Purse::instance();
  purse.AddData("LEVEL", std::make_shared<PropertyData<int>>(1));
  std::vector<int> heard;
  purse.GetData("LEVEL")->AddListener({this, [&](const std::any& now, const std::any&) {
                                         heard.push_back(std::any_cast<int>(now));
                                       }});
  // The step from 1 to 2 is heard once. The repeats and the final SetData bring an equal value and
  // stay silent.
  for (const int level : {2, 2, 2}) {
    purse.AddData("LEVEL", std::make_shared<PropertyData<int>>(level));
  }
  purse.SetData("LEVEL", 2);
  EXPECT_EQ(heard, std::vector{2});
}

TEST_F(DataContextTest, ValuesOfAnotherTypeAreNeverEqual) {
  PropertyData<int> property;
  EXPECT_EQ(property.TypedValue(), 0);
  int changes = 0;
  property.AddListener({this, [&] { ++changes; }});
  // A new property is already empty, although it reads as 0, so setting an empty value changes
  // nothing. The 3 and the int64_t 3 are the two changes, and the second leaves a value that can
  // no longer be read as int.
  property.SetValue({});
  property.SetTypedValue(3);
  property.SetValue(int64_t{3});
  EXPECT_EQ(changes, 2);
  EXPECT_THROW(property.TypedValue(), std::bad_any_cast);
}

struct Point {
  int x, y;
  bool operator==(const Point&) const = default;
};
// Has no operator==, so two values cannot be compared and setting one always counts as a change.
struct Opaque {
  int x;
};

TEST_F(DataContextTest, AnUntypedValueIsChangedOnlyByItsOwnEquality) {
  const auto bird = std::make_shared<std::string>("wren");
  // Each value, and how many changes the listener has heard once it is set.
  const std::pair<BoxedValue, int> steps[] = {
      {std::nanf(""), 1}, {std::nanf(""), 1}, {std::nan(""), 2},
      {bird, 3},          {bird, 3},          {std::make_shared<std::string>("wren"), 4},
      {Point{1, 2}, 5},   {Point{1, 2}, 5},   {Point{2, 1}, 6},
      {BigInteger(7), 7}, {BigInteger(7), 7}, {Opaque{1}, 8},
      {Opaque{1}, 9},     {BoxedValue(), 10}, {BoxedValue(), 10}};
  ExpectChanges(steps);
  // The typed setter must follow the same NaN rule as the untyped one.
  PropertyData<float> typed(std::nanf(""));
  int changes = 0;
  typed.AddListener({this, [&] { ++changes; }});
  typed.SetTypedValue(std::nanf(""));
  EXPECT_EQ(changes, 0);
}

// A container is comparable just when its innermost parts are, so the check has to look through
// each layer of nesting.
static_assert(ValueEquality::Comparable<std::map<int, std::pair<float, std::string>>>());
static_assert(!ValueEquality::Comparable<std::vector<Opaque>>());
static_assert(!ValueEquality::Comparable<std::optional<std::tuple<int, std::vector<Opaque>>>>());

TEST_F(DataContextTest, ContainersCompareTheirPartsByTheSameRule) {
  const double nan = std::nan("");
  using Scores = std::map<std::string, std::optional<float>>;
  const Scores scores{{"a", std::nanf("")}, {"b", std::nullopt}};
  using Hashed = std::unordered_map<int, std::vector<float>>;
  // Equal content inserted in opposite orders, so the two maps may iterate differently. They must
  // still be equal, which is why both stand at 6 below.
  Hashed hashed, reversed;
  for (int key = 0; key < 40; ++key) hashed[key] = {std::nanf(""), float(key)};
  for (int key = 39; key >= 0; --key) reversed[key] = {std::nanf(""), float(key)};
  // A pair and a tuple with the same parts differ in type, and a variant also differs by its
  // active alternative. Containers of Opaque count on each set, even an empty optional, because
  // the type as a whole cannot be compared.
  const std::pair<BoxedValue, int> steps[] = {
      {std::vector{nan}, 1},
      {std::vector{nan}, 1},
      {std::vector{nan, 1.0}, 2},
      {std::array{nan, 2.0}, 3},
      {std::array{nan, 2.0}, 3},
      {scores, 4},
      {scores, 4},
      {Scores{{"a", std::nanf("")}}, 5},
      {hashed, 6},
      {reversed, 6},
      {std::pair{nan, std::string("x")}, 7},
      {std::tuple{nan, std::string("x")}, 8},
      {std::tuple{nan, std::string("x")}, 8},
      {std::variant<double, float>{nan}, 9},
      {std::variant<double, float>{std::in_place_index<1>, std::nanf("")}, 10},
      {std::vector<Opaque>{{1}}, 11},
      {std::vector<Opaque>{{1}}, 12},
      {std::optional<std::vector<Opaque>>(), 13},
      {std::optional<std::vector<Opaque>>(), 14}};
  ExpectChanges(steps);
}

TEST_F(DataContextTest, RegisteringTheSameNaNsAgainTellsNoOne) {
  Purse& purse = Purse::instance();
  using Times = PropertyData<std::vector<double>>;
  // Going from 1.0 to NaN is one change. The next two registrations build new vectors with an
  // equal NaN and stay silent.
  purse.AddData("TIMES", std::make_shared<Times>(std::vector{1.0}));
  int heard = 0;
  purse.GetData("TIMES")->AddListener({this, [&] { ++heard; }});
  for (int times = 0; times < 3; ++times) {
    purse.AddData("TIMES", std::make_shared<Times>(std::vector{std::nan("")}));
  }
  EXPECT_EQ(heard, 1);
}

TEST_F(DataContextTest, SettersConvertValuesOrFallBackToTheDefault) {
  Purse::instance().AddData("NAME", std::make_shared<PropertyData<std::string>>("wren"));
  Purse::instance().AddData("NOTHING", std::make_shared<PropertyData<>>());
  // Each setter receives the current value on binding, converted: 1500 becomes "1500" or true. An
  // empty property gives the default without a warning, while "wren" as a float gives 0 with one.
  EXPECT_EQ(Bind<std::string>("COIN").values, std::vector<std::string>{"1500"});
  EXPECT_EQ(Bind<bool>("COIN").values, std::vector{true});
  EXPECT_EQ(Bind<bool>("NOTHING").values, std::vector{false});
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(Bind<float>("NAME").values, std::vector{0.f});
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Couldn't convert new value 'wren'"), std::string::npos);
}

TEST_F(DataContextTest, ADisabledSetterCatchesUpUnlessKeptLive) {
  Purse& purse = Purse::instance();
  auto& plain = Bind<int>("COIN");
  auto& live = Bind<int>("COIN", true);
  int raised = 0;
  plain.onChanged().AddListener({this, [&] { ++raised; }});
  // While inactive, plain misses 1 and 2 and gets just the latest value, 2, on its return. The
  // live one hears both and is given 2 again when reactivated.
  for (auto* setter : {&plain, &live}) setter->object().SetActive(false);
  purse.SetData("COIN", 1);
  purse.SetData("COIN", 2);
  for (auto* setter : {&plain, &live}) setter->object().SetActive(true);
  purse.SetData("COIN", 3);
  EXPECT_EQ(plain.values, (std::vector{1500, 2, 3}));
  EXPECT_EQ(live.values, (std::vector{1500, 1, 2, 2, 3}));
  // The listener was added after the first 1500, which leaves 2 and 3.
  EXPECT_EQ(raised, 2);

  // Destroying a setter must detach it from the property, or this last change would call into an
  // object that is gone.
  live.object().DestroyNow();
  Step();
  purse.SetData("COIN", 4);
}

TEST_F(DataContextTest, ASetterWaitsForItsContextAndItsKey) {
  auto& early = Bind<int>("COIN");
  auto& patient = Bind<int>("WAVE");
  // Both setters look for their property before a context exists. The early one binds within a
  // step of its creation.
  Step(2);
  Purse::instance();
  Step();
  EXPECT_EQ(early.values, std::vector{1500});
  // Going inactive and back must neither end the wait for the key nor start a second one: the
  // value arrives once, and the setter is awakened once.
  patient.object().SetActive(false);
  patient.object().SetActive(true);
  Step(3);
  Purse::instance().AddData("WAVE", std::make_shared<PropertyData<int>>(1));
  Step(3);
  EXPECT_EQ(patient.values, std::vector{1});
  EXPECT_EQ(patient.awakenings, 1);
}

}  // namespace
