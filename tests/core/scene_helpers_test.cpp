/*
 * Exercises the scene helpers against a live scene: active-state switches, hierarchy searches,
 * transform edits, object pools and template copies. The tests share a fixture holding the chain
 * a/b/c and a registered template whose root carries a Marker. Marker counts how often it is
 * enabled and hands itself back to the pool when destroyed, so pools are also entered from the
 * middle of a destruction. Errors come out either as exceptions or as logged messages that a test
 * takes from the fixture.
 */
#include "core/scene/object_pool.h"
#include "core/scene/scene_extensions.h"
#include "core/scene/template_util.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "support/engine_test.h"

namespace {

using namespace Jorvu;
using engine::SceneObject;
using engine::Vec3;

struct Marker : engine::Component {
  void OnEnable() override { ++enables; }
  void OnDestroy() override { ObjectPool::Recycle(this); }
  int enables = 0;
};

class SceneHelpersTest : public EngineTest {
 protected:
  // The callback builds the root of a copy. Copies are named after the last part of the path, here
  // "wren".
  const engine::Template* bird =
      &engine::Resources::Register("Birds/wren", [](SceneObject& root) { root.Add<Marker>(); });
  // Members are built in the order of their declaration, so a must stay above b and b above c.
  SceneObject& a = NewObject("a");
  SceneObject& b = a.AddChild("b");
  SceneObject& c = b.AddChild("c");
};

TEST_F(SceneHelpersTest, ObjectsSwitchByTheirOwnStateAndTransformsByTheHierarchy) {
  const engine::Ref<Marker> marker = b.Add<Marker>();
  ScriptComponentExtension::ToggleActive(marker, true);
  SceneObjectExtension::Flush(&b);
  // One enable comes from adding the component and one from Flush; asking for the state the object
  // already has adds none.
  EXPECT_EQ(marker->enables, 2);
  a.SetActive(false);
  // With a off, b is already inactive in the hierarchy, so the transform version finds nothing to
  // change and b's own flag stays on. The object version below looks at that flag and flips it.
  TransformExtension::ToggleActive(b, false);
  EXPECT_TRUE(b.activeSelf());
  SceneObjectExtension::ToggleActive(b);
  EXPECT_FALSE(b.activeSelf());
  EXPECT_THROW(SceneObjectExtension::Flush(engine::Ref<SceneObject>()), std::exception);
}

TEST_F(SceneHelpersTest, ToggleItemsByIndex) {
  std::vector<engine::Ref<SceneObject>> items;
  for (int i = 0; i < 4; ++i) items.push_back(NewObject());
  // An item is on if it is the indexed one or, with onlyOne false, if it stands at or before the
  // index; reversed flips each answer. Index 1 thus gives 0100 or 1100, reversed 1011 or 0011. An
  // index outside the list is allowed: 4 matches no item, and -1 reversed turns on all four.
  const std::tuple<int, bool, bool, const char*> cases[] = {
      {1, true, false, "0100"}, {1, true, true, "1011"},  {1, false, false, "1100"},
      {1, false, true, "0011"}, {4, true, false, "0000"}, {-1, false, true, "1111"}};
  for (const auto& [index, onlyOne, reversed, expected] : cases) {
    SceneObjectExtension::ToggleItems(items, index, onlyOne, reversed);
    std::string states;
    for (const auto& item : items) states += item->activeSelf() ? '1' : '0';
    EXPECT_EQ(states, expected);
  }
}

TEST_F(SceneHelpersTest, SearchesPassOverInactiveObjects) {
  using namespace SceneObjectExtension;
  Marker& onA = a.Add<Marker>();
  Marker& onB = b.Add<Marker>();
  EXPECT_EQ(GetFullName(c), "a/b/c");
  EXPECT_EQ(FindSceneObject(a, "c"), &c);
  EXPECT_EQ(GetAll<Marker>(a), (std::vector{&onA, &onB}));
  EXPECT_EQ(GetFirst<Marker>(a, [&](Marker& marker) { return &marker != &onA; }), &onB);

  b.SetActive(false);
  EXPECT_EQ(FindSceneObject(a, "c"), nullptr);
  // b is off, so the climb from c passes over it to a, unless inactive objects are let in.
  EXPECT_EQ(GetComponentInParent<Marker>(c, false), &onA);
  EXPECT_EQ(GetComponentInParent<Marker>(c, true), &onB);
  // Below an object that is off, nothing counts as active, whatever its own state.
  Marker& onC = c.Add<Marker>();
  // The object a search starts from counts even when it is off; what lies below it does not.
  EXPECT_EQ(GetAll<Marker>(b), std::vector{&onB});
  EXPECT_EQ(GetFirst<Marker>(b, [&](Marker& marker) { return &marker == &onC; }), nullptr);
  c.AddChild("d");
  EXPECT_EQ(FindSceneObject(b, "d"), nullptr);
  // The object version reaches b as its starting point but not c below it, and from a it does not
  // reach b. The transform version ignores active states and gets down to c.
  SetLayer(b, 4);
  SetLayer(a, 3);
  EXPECT_EQ(b.layer, 4);
  EXPECT_EQ(c.layer, 0);
  TransformExtension::SetLayer(a, 3);
  EXPECT_EQ(c.layer, 3);
}

TEST_F(SceneHelpersTest, CoordinatesChangeOneAtATime) {
  using namespace TransformExtension;
  AddPosition(a, {1, 2, 3});
  // World y 10 under a parent at y 2 is local y 8.
  SetPositionY(b, 10);
  AddLocalPositionZ(b, 4);
  EXPECT_EQ(b.localPosition(), Vec3(0, 8, 4));
  // b lies (0, 6, 4) from the pivot. The x factor 2 alone moves it, to (0, 12, 8) from the pivot,
  // which is (0, 14, 8) in the parent; the factors of 5 have no part in the position.
  ScaleAround(b, {0, 2, 0}, {2, 5, 5});
  EXPECT_EQ(b.localPosition(), Vec3(0, 14, 8));
  a.Add<engine::BoxCollider>().center = {1, 0, 0};
  EXPECT_EQ(GetCenterPosition(a), Vec3(2, 2, 3));
  // A target only 0.3 away gives the identity, while the one 8 units off along x gives the quarter
  // turn about y.
  EXPECT_EQ(LookRotation(a, {1.3f, 2, 3}), engine::Quat(1, 0, 0, 0));
  SetRotationY(a, 90);
  EXPECT_NEAR(a.rotation().y, LookRotation(a, {9, 2, 3}).y, 1e-5);
}

TEST_F(SceneHelpersTest, APoolReusesItsOldestLiveCopyAndGrows) {
  ObjectPool::CreatePool(bird, 3);
  // A second call for the same template changes nothing: the pool keeps its 3 copies.
  ObjectPool::CreatePool(bird, 5);
  const ObjectPool::Objects pooled = ObjectPool::GetPooled(bird);
  ASSERT_EQ(pooled.size(), 3u);
  EXPECT_EQ(SceneObjectExtension::GetFullName(pooled[0]), "_ObjectPool/wren");
  EXPECT_FALSE(pooled[0]->activeSelf());
  // The pool still lists this copy when it dies, so the next spawn has to pass over it and hand
  // out pooled[1].
  pooled[0]->DestroyNow();

  SceneObject& first = ObjectPoolExtensions::Spawn(bird, &a, {1, 2, 0});
  EXPECT_EQ(&first, pooled[1]);
  EXPECT_TRUE(first.activeInHierarchy() && first.parent() == &a);
  EXPECT_EQ(first.localPosition(), Vec3(1, 2, 0));
  EXPECT_EQ(ObjectPoolInstance<Marker>(bird).Spawn(&a), pooled[2]->Get<Marker>());
  // Both remaining copies are out by now, so the pool has to make a new one.
  EXPECT_TRUE(ObjectPool::IsSpawned(ObjectPool::Spawn<Marker>(bird, Vec3(1), Vec3(0, 0, 90))));

  ObjectPool::RecycleAll();
  // RecycleAll has already taken first back. Two more recycles must not enter it again, or two
  // later spawns would share one object; the count stays at pooled[1], pooled[2] and the added
  // copy.
  ObjectPool::Recycle(first);
  ObjectPool::Recycle(first, bird);
  EXPECT_EQ(ObjectPool::CountPooled(bird), 3);
  EXPECT_EQ(ObjectPool::CountAllSpawned(), 0);
}

TEST_F(SceneHelpersTest, CopiesOutsideAPoolAndClearedPools) {
  SceneObject& stray = ObjectPool::Spawn(bird);
  ObjectPool::CreatePool(bird);
  // stray was spawned before the pool existed and is not adopted by it, so recycling switches it
  // off without storing it.
  ObjectPool::Recycle(stray);
  EXPECT_FALSE(stray.activeSelf());
  EXPECT_EQ(ObjectPool::CountAllPooled(), 0);

  // This copy recycles itself while its parent is being destroyed.
  ObjectPool::Spawn(bird, &b);
  a.DestroyNow();
  Step();
  // Had the dying copy been taken back, this spawn could return a destroyed object. It must be a
  // live one, and the only one counted as spawned.
  const engine::Ref<SceneObject> copy = ObjectPool::Spawn(bird);
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(ObjectPool::CountSpawned(bird), 1);
  ObjectPool::ClearPool(bird, false);
  Step();
  EXPECT_FALSE(copy);
  EXPECT_EQ(ObjectPool::CountAllPooled() + ObjectPool::CountAllSpawned(), 0);
}

TEST_F(SceneHelpersTest, APlacedPoolMakesItsStartupPools) {
  // The list is filled while the object is still being built, so the component finds it on
  // starting; no step is needed before the count.
  NewObject("pool", [&](SceneObject& root) { root.Add<ObjectPool>().startupPools = {{2, bird}}; });
  EXPECT_EQ(ObjectPool::CountPooled(bird), 2);
}

TEST_F(SceneHelpersTest, TemplatesAreCopiedInWorldSpace) {
  a.SetLocalPosition({5, 0, 0});
  // The position is in world space: x 1 under a parent at x 5 is local x -4.
  SceneObject& copy = TemplateUtil::Instantiate("Birds/wren", &a, {1, 0, 0});
  EXPECT_EQ(copy.localPosition(), Vec3(-4, 0, 0));
  copy.tag = c.tag = "Bird";
  // c bears the tag too, but sits two levels below a and is not returned.
  EXPECT_EQ(Finder::GetTransformWithTag("Bird", &a), std::vector{&copy});
  EXPECT_EQ(&TemplateUtil::GetOrCreateTransform("a/wren"), &copy);
  // Nothing matches the path, so one root object named after its last part is made, without an "x"
  // above it.
  EXPECT_EQ(SceneObjectExtension::GetFullName(TemplateUtil::GetOrCreateTransform("x/y")), "y");
  SceneObject& slashed = TemplateUtil::GetOrCreateTransform("p/q", a);
  EXPECT_EQ(&TemplateUtil::GetOrCreateTransform("p/q", a), &slashed);
  a.SetActive(false);
  // The lookup passes over inactive objects, so with a off the existing child is missed and
  // another is made.
  EXPECT_NE(&TemplateUtil::GetOrCreateTransform("p/q", a), &slashed);
  EXPECT_FALSE(
      TemplateUtil::CreatePrimitive(engine::PrimitiveType::Cube, false).Get<engine::Collider>());

  EXPECT_EQ(TemplateUtil::Load(""), nullptr);
  // A failed Load reports and returns null; Instantiate goes through the same report and then
  // throws.
  EXPECT_THROW(TemplateUtil::Instantiate("none", nullptr), std::exception);
  EXPECT_EQ(TakeErrors(),
            (std::vector<std::string>{"[JORVU::TemplateUtil] Load:: res=",
                                      "[JORVU::TemplateUtil] Load:: not loaded, res=none"}));
}

}  // namespace
