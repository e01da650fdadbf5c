/*
 * Builds small scenes, steps them by hand and checks what ran, in which order, and what is still
 * alive afterwards. Recorder writes its steps into the fixture's list, which a test takes and
 * compares after stepping. Actor passes its frame and destruction steps to callbacks, so that a
 * test can act in the middle of them. The two routines write to the same list as their waits end.
 */
#include "engine/assets/resources.h"
#include "engine/base/time.h"
#include "engine/scene/scenes.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

struct Recorder : Component {
  explicit Recorder(Lines& lines) : lines(lines) {}
  void Note(const char* step) { lines.push_back(label + step); }
  void OnCreate() override { Note(" create"); }
  void OnEnable() override { Note(" enable"); }
  void OnFirstFrame() override { Note(" first"); }
  void OnFrame() override { Note(" frame"); }
  void OnLateFrame() override { Note(" late"); }
  void OnDisable() override { Note(" disable"); }
  void OnDestroy() override { Note(" destroy"); }

  Lines& lines;
  std::string label;
};

struct Actor : Component {
  void OnFrame() override { onFrame(); }
  void OnDestroy() override { onDestroy(); }
  void Count() { ++count; }

  Callback<> onFrame, onDestroy;
  int count = 0;
};

class SceneTest : public EngineTest {
 protected:
  // The body runs before the members are destroyed, so a step that Quit sets off can still write
  // to the list.
  ~SceneTest() override { Quit(); }
  Lines Take() { return std::exchange(lines, {}); }
  Lines lines;
};

TEST_F(SceneTest, StepsRunInTheDocumentedOrderAfterAllFieldsAreSet) {
  // The labels are set only after Add returns, so a labelled create step shows that creation waits
  // until the whole tree is built.
  const Template& pair = Resources::Register("Things/Pair", [&](SceneObject& root) {
    root.Add<Recorder>(lines).label = "parent";
    root.AddChild("child").Add<Recorder>(lines).label = "child";
    SceneObject& hidden = root.AddChild("hidden");
    hidden.SetActive(false);
    hidden.Add<Recorder>(lines).label = "hidden";
  });
  SceneObject& copy = pair.Instantiate();
  EXPECT_EQ(copy.name, "Pair");
  EXPECT_EQ(Take(), (Lines{"child create", "parent create", "child enable", "parent enable"}));
  copy.Destroy();
  Step();
  // Destroy lets the frame finish first. Disabling goes from child to parent but destruction from
  // parent to child, and the hidden object, never created, is not heard of at all.
  EXPECT_EQ(Take(), (Lines{"child first", "parent first", "child frame", "parent frame",
                           "child late", "parent late", "child disable", "parent disable",
                           "parent destroy", "child destroy"}));
}

// Late steps only: the frame step that the type leaves alone must not take the late one with it.
struct LateOnly : Component {
  void OnLateFrame() override { ++late; }
  int late = 0;
};

TEST_F(SceneTest, AComponentStoppedAndStartedAgainKeepsItsSteps) {
  Recorder& recorder = NewObject().Add<Recorder>(lines);
  LateOnly& late = recorder.object().Add<LateOnly>();
  Step();
  EXPECT_EQ(late.late, 1);
  Take();

  // Off and on within one frame, outside the steps.
  recorder.SetEnabled(false);
  recorder.SetEnabled(true);
  Step();
  EXPECT_EQ(Take(), (Lines{" disable", " enable", " frame", " late"}));

  // Off for a whole frame, then on again.
  recorder.SetEnabled(false);
  Step();
  recorder.SetEnabled(true);
  Step(2);
  EXPECT_EQ(Take(), (Lines{" disable", " enable", " frame", " late", " frame", " late"}));
  // Stopping the recorder leaves its neighbour running: 1 from the first step, 1 after the quick
  // switch, 1 while the recorder was off, and 2 at the end.
  EXPECT_EQ(late.late, 5);
}
TEST_F(SceneTest, AnObjectMayDestroyItselfInsideItsOwnStep) {
  const Ref<Actor> actor = NewObject().Add<Actor>();
  Actor* raw = actor;
  Event<> event;
  event.Add({raw, &Actor::Count});
  // The component dies in its own step, yet its memory must last until the step returns, since the
  // count is still read through the raw pointer. The event already passes over it.
  raw->onFrame = {raw, [&] {
                    raw->object().DestroyNow();
                    EXPECT_FALSE(actor);
                    event();
                    EXPECT_EQ(raw->count, 0);
                  }};
  Step(2);
  EXPECT_TRUE(event.empty());
  EXPECT_THROW(actor->Count(), std::logic_error);
}

TEST_F(SceneTest, ADestructionStepMayRescueAChildOrDestroyAnAncestor) {
  const Ref<SceneObject> top = NewObject("top");
  SceneObject& shelter = NewObject("shelter");
  SceneObject& middle = top->AddChild("middle");
  const Ref<Actor> rescued = middle.AddChild("pooled").Add<Actor>();
  middle.Add<Actor>().onDestroy = {this, [&] {
                                     // Moved out while its old parent is being destroyed, the
                                     // child must survive both that and the destruction of the top
                                     // object that follows.
                                     rescued->object().SetParent(&shelter);
                                     top->DestroyNow();
                                   }};
  middle.DestroyNow();
  Step();
  EXPECT_FALSE(top);
  ASSERT_TRUE(rescued);
  EXPECT_TRUE(rescued->isActiveAndEnabled());
}

TEST_F(SceneTest, AnEventThatIsNeverRaisedStillLetsGoOfDeadListeners) {
  engine::Event<> event;
  const auto captured = std::make_shared<int>();
  for (int round = 0; round < 10; ++round) {
    engine::Object receiver;
    event.Add({&receiver, [captured] {}});
  }
  // One count is the local pointer's own, which leaves room for a single leftover listener. Were
  // dead ones kept until the event is raised, there would be 11.
  EXPECT_LE(captured.use_count(), 2);
}

TEST_F(SceneTest, CallbacksAreEqualByReceiverAndFunction) {
  Actor& one = NewObject().Add<Actor>();
  Actor& two = NewObject().Add<Actor>();
  Event<bool> event;
  event.Add({&one, &Actor::Count});
  event.Add({&one, &Actor::Count});
  event.AddOnce({&two, &Actor::Count});
  event.Add([] { throw std::runtime_error("boom"); });
  event(true);
  event(true);
  event.Remove({&one, &Actor::Count});
  event(true);
  // Adding an equal callback twice keeps one: two raises before the removal give 2, not 4. The
  // throwing listener stops nobody and leaves an error for each of the three raises.
  EXPECT_EQ(one.count, 2);
  EXPECT_EQ(two.count, 1);
  EXPECT_EQ(TakeErrors().size(), 3u);

  // A method named through a derived class is still the same function on the same receiver.
  struct Stage : Actor {};
  Stage& three = NewObject().Add<Stage>();
  EXPECT_EQ((Callback<>{&three, &Actor::Count}),
            (Callback<>{static_cast<Actor*>(&three), &Actor::Count}));
  EXPECT_NE((Callback<>{&three, &Actor::Count}), (Callback<>{&one, &Actor::Count}));
}

Routine Inner(Lines& lines) {
  co_yield Wait::RealSeconds(1);
  lines.push_back("real");
}

Routine Outer(Lines& lines, SceneObject& owner) {
  co_yield Wait::EndOfFrame();
  lines.push_back("end of frame");
  co_yield Inner(lines);
  co_yield Wait::Seconds(1);
  // Destroying the owner does not cut the routine off at once: it runs on to its next yield, so
  // the line below is still written, but nothing after that.
  owner.DestroyNow();
  lines.push_back("scaled");
  co_yield Wait::NextFrame();
  lines.push_back("never");
}

TEST_F(SceneTest, RoutinesFollowTheirClocksAndEndWithTheirOwner) {
  SceneObject& owner = NewObject();
  const RoutineHandle handle = owner.Add<Actor>().StartRoutine(Outer(lines, owner));
  Time::SetTimeScale(0.5f);
  // The counts fit 60 frames a second. The inner wait begins at the end of frame 1 and ends in
  // frame 61, as real time ignores the scale. At half speed the next second takes 120 frames, to
  // about frame 181, so the routine still runs at frame 180.
  Step(60);
  EXPECT_EQ(Take(), Lines{"end of frame"});
  Step();
  EXPECT_EQ(Take(), Lines{"real"});
  Step(119);
  EXPECT_TRUE(handle.isRunning());
  Step(5);
  EXPECT_EQ(Take(), Lines{"scaled"});
  EXPECT_FALSE(handle.isRunning());
}

TEST_F(SceneTest, SwitchingAnObjectOffStopsItsRoutines) {
  SceneObject& owner = NewObject();
  owner.Add<Actor>().StartRoutine(Inner(lines));
  owner.SetActive(false);
  owner.SetActive(true);
  Wait(2);
  EXPECT_TRUE(lines.empty());
}

TEST_F(SceneTest, AStallOrAPauseDoesNotEatGameTime) {
  run->Step(30);
  run->SetPaused(true);
  run->Step(600);
  // The 30 second frame counts as one longest step and the paused 600 seconds as nothing, while
  // real time takes in both.
  EXPECT_FLOAT_EQ(Time::time(), Time::kMaxStep);
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 630);
}

TEST_F(SceneTest, ASceneChangeKeepsOnlyWhatAskedToBeKept) {
  Scenes::Register("Next", [](SceneObject& root) { root.AddChild("fresh"); });
  const Ref<SceneObject> old = NewObject();
  const Ref<SceneObject> manager = NewObject();
  manager->KeepAcrossScenes();
  Scenes::Load("Next");
  // Loading only asks for the change; the old scene lives until the next step.
  EXPECT_TRUE(old);
  Step();
  EXPECT_FALSE(old);
  EXPECT_TRUE(manager);
  EXPECT_TRUE(Scenes::Find("Next/fresh"));
  EXPECT_THROW(Scenes::Load("Nowhere"), std::invalid_argument);
}

TEST_F(SceneTest, TransformsComposeAndSurviveReparenting) {
  SceneObject& parent = NewObject();
  SceneObject& child = parent.AddChild("child", {1, 0});
  EXPECT_EQ(child.position(), Vec3(1, 0, 0));
  parent.SetLocalScale(2);
  parent.SetLocalRotation(FromEuler({0, 0, 90}));
  // Scaled by 2 and turned 90 degrees about z, (1, 0, 0) lands on (0, 2, 0).
  EXPECT_NEAR(child.position().y, 2, 1e-5);
  EXPECT_NEAR(parent.ToLocal(child.position()).x, 1, 1e-5);
  child.SetParent(nullptr, SceneObject::Keep::World);
  EXPECT_NEAR(child.localPosition().y, 2, 1e-5);
  EXPECT_EQ(child.localScale(), Vec3(2));
  const Vec3 angles = ToEuler(FromEuler({-30, 200, 45}));
  EXPECT_NEAR(angles.x, 330, 1e-3);
  EXPECT_NEAR(angles.y, 200, 1e-3);
  EXPECT_NEAR(angles.z, 45, 1e-3);
}

}  // namespace
}  // namespace engine
