/*
 * Exercises singletons, the shake detector, the collider proxy and the node machines on an engine
 * that the tests advance with Step and Wait. Callbacks and nodes append short marks to the
 * fixture's trace string, so one comparison checks both which calls were made and in what order.
 * The machine tests also compare logged errors and warnings as whole lists, so an extra or missing
 * message fails them too.
 */
#include "core/fsm/state_machine.h"
#include "core/scene/collider_components.h"
#include "core/scene/shake_detector.h"
#include "core/scene/singletons.h"
#include "engine/base/time.h"
#include "engine/device/accelerometer.h"
#include "support/engine_test.h"

namespace Jorvu {
namespace {

using Texts = std::vector<std::string>;

struct Tuning : SingletonSO<Tuning> {
  // Reads into a field that already holds 3, so settings without a "lives" entry, such as "[5]",
  // leave the default in place.
  void Load(const engine::DataNode& node) { node.Read("lives", lives); }
  int lives = 3;
};
struct Keeper : SingletonMB<Keeper> {};
struct Lodger : SingletonMB2<Lodger> {};
class Hermit : public SingletonClass<Hermit> {
  friend SingletonClass;
  Hermit() = default;
};

// Marks each callback with a sign and the node's name: + for enter, * for update, - for exit, ?
// for a message. The trace pointer is borrowed, so the string must outlive the node.
struct Node : FSM::IFsmNode {
  Node(std::string name, std::string* trace) : name(std::move(name)), trace(trace) {}
  std::string Name() const override { return name; }
  void OnEnter() override { *trace += "+" + name; }
  void OnUpdate() override { *trace += "*" + name; }
  void OnExit() override { *trace += "-" + name; }
  void OnHandleMessage(const std::any&) override { *trace += "?" + name; }

  std::string name;
  std::string* trace;
};

class ComponentsTest : public EngineTest {
 protected:
  void ChangeScene() {
    engine::Scenes::Register("Next", [](engine::SceneObject&) {});
    engine::Scenes::Load("Next");
    Step();
  }
  template <class Machine>
  void AddNodes(Machine& machine) {
    // A Procedure walks its nodes in the order they were added, so this order decides its begin
    // and end.
    for (const char* name : {"A", "B", "C"}) machine.AddNode(std::make_shared<Node>(name, &trace));
  }

  std::string trace;
};

TEST_F(ComponentsTest, SettingsComeFromTheirAssetOrTheirDefaults) {
  EXPECT_FALSE(Tuning::IsExistInstance());
  EXPECT_EQ(Tuning::instance().lives--, 3);
  EXPECT_EQ(Tuning::instance().lives, 2);
  EXPECT_EQ(&Hermit::instance(), &Hermit::instance());
  for (const auto& [asset, lives] : {std::pair{R"({"lives": 5})", 5}, {"[5]", 3}}) {
    // Without a restart, the instance from the previous round would answer with its old value.
    Restart();
    OverrideAsset("settings/Tuning.json", asset);
    EXPECT_EQ(Tuning::instance().lives, lives);
  }
  Restart();
  OverrideAsset("settings/Tuning.json", R"({"lives": "many"})");
  EXPECT_THROW(Tuning::instance(), engine::AssetError);
  EXPECT_FALSE(Tuning::IsExistInstance());
}

TEST_F(ComponentsTest, APlacedManagerGoesWithItsSceneAndACreatedOneStays) {
  Keeper& placed = NewObject().Add<Keeper>();
  NewObject().Add<Keeper>();
  EXPECT_EQ(&Keeper::instance(), &placed);
  EXPECT_TRUE(TookError("[SingletonMB] Something went really wrong  - there should never"));
  EXPECT_EQ(&Keeper::instance(), &placed);
  ChangeScene();
  EXPECT_FALSE(Keeper::IsExistInstance());

  // A Keeper created on demand survives the scene change, unlike a placed one or a created Lodger.
  const engine::Ref<Keeper> created = Keeper::instance();
  Lodger::instance();
  ChangeScene();
  EXPECT_EQ(created->object().name, "_Keeper");
  EXPECT_FALSE(Lodger::IsExistInstance());
}

TEST_F(ComponentsTest, AJoltIsOneShakeFollowedByAQuietTime) {
  ShakeDetector::instance();
  ShakeDetector::onShakeDetected().Add({this, [&] { trace += "!"; }});
  Step();
  engine::Accelerometer::Feed({1.9, -1, 0});
  Wait(5);
  EXPECT_EQ(trace, "");
  engine::Accelerometer::Feed({-1, -1, 0});
  Wait(1.3);
  EXPECT_EQ(trace, "!");
  // No new reading is fed, yet a second mark arrives once the waits since the jolt total between
  // 1.3 and 1.5.
  Wait(0.2);
  EXPECT_EQ(trace, "!!");
  ChangeScene();
  EXPECT_TRUE(ShakeDetector::onShakeDetected().empty());
}

TEST_F(ComponentsTest, AProxyPassesOnTriggerContacts) {
  auto& proxy = NewObject().Add<ColliderEventProxy>();
  proxy.object().Add<engine::BoxCollider>().isTrigger = true;
  proxy.onTriggerEnter.Add({this, [&] { trace += "in "; }});
  proxy.onTriggerExit.Add({this, [&] { trace += "out "; }});
  auto& ball = NewObject().Add<engine::SphereCollider>();
  Step(5);
  ball.object().MoveTo({5, 0});
  Step(5);
  EXPECT_EQ(trace, "in out ");
}

TEST_F(ComponentsTest, AMachineWithoutACurrentNodeRefusesToMove) {
  FSM::FiniteStateMachine machine;
  AddNodes(machine);
  // An unknown entry leaves the machine without a current node: Update and HandleMessage then do
  // nothing, Transition logs an error and the revert throws.
  machine.Run("X");
  machine.Update();
  machine.HandleMessage(1);
  machine.Transition("A");
  EXPECT_EQ(trace, "");
  EXPECT_EQ(TakeErrors(), (Texts{"Not found entry node : X", "Can not transition (no node) to A"}));
  EXPECT_THROW(machine.RevertToPreviousNode(), std::invalid_argument);
}

TEST_F(ComponentsTest, AMachineFollowsItsGraph) {
  FSM::FiniteStateMachine machine;
  AddNodes(machine);
  const auto fromA = std::make_shared<Texts>();
  machine.graph = std::make_shared<FSM::FsmGraph>("A");
  machine.graph->AddTransition("A", fromA);
  machine.Run("A");
  // Straight after Run the previous node is A itself, so reverting leaves and re-enters A, though
  // the graph lists no target for it yet.
  machine.RevertToPreviousNode();
  // The graph shares this list, so a target added now counts at once. Of the four tries below,
  // only B succeeds.
  fromA->push_back("B");
  for (const char* target : {"C", "X", "B", "A"}) machine.Transition(target);
  machine.Update();
  machine.HandleMessage(1);
  EXPECT_EQ(trace, "+A-A+A-A+B*B?B");
  EXPECT_EQ(machine.prevNodeName(), "A");
  EXPECT_EQ(TakeErrors(), (Texts{"Can not transition A to C", "Can not found node X",
                                 "Can not transition B to A"}));
  EXPECT_EQ(warnings, Texts{"Not found graph node B"});
}

TEST_F(ComponentsTest, AProcedureStopsAtBothEnds) {
  FSM::Procedure procedure;
  procedure.Run();
  AddNodes(procedure);
  procedure.Run();
  procedure.SwitchLast();
  // Two switches go from A to C; the third finds no next node, so it warns and leaves C current.
  for (int i = 0; i < 3; ++i) procedure.SwitchNext();
  procedure.SwitchLast();
  EXPECT_EQ(trace, "+A-A+B-B+C-C+B");
  EXPECT_EQ(warnings, (Texts{"Procedure system dont has any node.", "Current node A is begin node.",
                             "Current node C is end node."}));
}

}  // namespace
}  // namespace Jorvu
