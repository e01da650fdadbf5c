/*
 * The tests check motion over simulated time: easing curves, tweens, animation clips, an
 * animator's fades and trigger contacts. Most build scene objects through the shared fixture,
 * start a motion, advance it with Step or Wait and compare the pose or a log of callbacks with
 * values worked out by hand. Step counts frames of a sixtieth of a second, so Step(30) is half a
 * second and one step often separates "not yet" from "done". Clip tests register their JSON before
 * a player looks a clip up, while the ease, clip-reading and time-wrapping tests call their
 * functions directly, without a scene.
 */
#include <cmath>
#include <limits>

#include "engine/assets/asset_files.h"
#include "engine/assets/data_node.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/clip/animator.h"
#include "engine/clip/clip_player.h"
#include "engine/physics/body.h"
#include "engine/physics/trigger_listener.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweener.h"
#include "engine/ui/sprite.h"
#include "support/engine_test.h"

namespace engine {
namespace {

TEST(Ease, MatchesThePublishedCurves) {
  const struct {
    const char* name;
    // Time runs from 0 to 1, but the eased value may leave that range: outBack gives 1.087698 and
    // inOutBack -0.099682 here, so a clamp on the result would break these rows.
    float t, value;
  } cases[] = {
      {"linear", 0.3f, 0.3f},          {"inSine", 0.5f, 0.292893f},
      {"outQuad", 0.5f, 0.75f},        {"inOutCubic", 0.25f, 0.0625f},
      {"outQuart", 0.5f, 0.9375f},     {"inOutQuint", 0.75f, 0.984375f},
      {"inExpo", 0.5f, 0.03125f},      {"outCirc", 0.5f, 0.866025f},
      {"outElastic", 0.5f, 1.015625f}, {"inOutElastic", 0.25f, 0.011969f},
      {"outBack", 0.5f, 1.087698f},    {"inOutBack", 0.25f, -0.099682f},
      {"outBounce", 0.5f, 0.765625f},  {"inBounce", 0.1f, 0.011875f},
  };
  for (const auto& c : cases) EXPECT_NEAR(Eased(*FindEase(c.name), c.t), c.value, 1e-5) << c.name;
  EXPECT_EQ(FindEase("inOutBounce"), Ease::InOutBounce);
  // An unknown name yields an empty result rather than a default curve, so a caller has to test it
  // before dereferencing.
  EXPECT_FALSE(FindEase("wobbly"));
}

using Tweening = EngineTest;

// A part reads its start value when its turn comes, not when it is created, and parts may be
// inserted out of time order. After 45 steps (0.75 s) the later move is halfway from 100 to 20,
// which gives 60; starting from the coin's first height of 0 would give 10.
TEST_F(Tweening, APartOfASequenceStartsFromWhereTheEarlierOneEnded) {
  SceneObject& coin = NewObject();
  int completions = 0;
  Tweens::Sequence(coin)
      .Insert(0.5f, Tweens::LocalMoveY(coin, 20, 0.5f).SetEase(Ease::Linear))
      .Insert(0, Tweens::LocalMoveY(coin, 100, 0.5f))
      .Insert(0, Tweens::LocalMoveX(coin, 8, 1))
      .OnComplete({this, [&] { ++completions; }});
  Step(45);
  EXPECT_NEAR(coin.localPosition().y, 60, 0.01);
  Step(14);
  EXPECT_EQ(completions, 0);
  // The 60th step ends the one-second sequence. Both axes must land exactly on their targets, and
  // the ten further steps must not complete it again.
  Step();
  EXPECT_EQ(coin.localPosition(), Vec3(8, 20, 0));
  Step(10);
  EXPECT_EQ(completions, 1);
}

// Delayed calls count time that the time scale does not touch, while a move stays where it is at
// scale 0. The call due after 1 s is still silent at step 59 and runs at step 60.
TEST_F(Tweening, OnlyDelayedCallsRunWhileGameTimeStands) {
  Time::SetTimeScale(0);
  SceneObject& object = NewObject();
  std::string calls;
  Tweens::LocalMoveX(object, 5, 0.1f);
  Tweens::DelayedCall(1, {this, [&] { calls += "kept"; }});
  Tweens::DelayedCall(1, {this, [&] { calls += "killed"; }}).Kill();
  Step(59);
  EXPECT_EQ(calls, "");
  Step();
  EXPECT_EQ(calls, "kept");
  EXPECT_EQ(object.localPosition().x, 0);
}

// Callbacks may remove what the tween system is working through. Destroying the receiver inside
// its own update ends that tween without completing it, and also ends the other move on the same
// object.
TEST_F(Tweening, ATweenMayDestroyItsReceiverOrKillEverything) {
  SceneObject& object = NewObject();
  int steps = 0;
  const auto fail = [] { ADD_FAILURE(); };
  const Tween tween = Tweens::Progress(object, 0, [&](float) {
                        ++steps;
                        object.DestroyNow();
                      }).OnComplete(fail);
  Tweens::LocalMoveX(object, 1, 0.1f).OnComplete(fail);
  // This call and the next fall due together, so the test also relies on the earlier one running
  // first and on KillAll stopping a call that is due in the same frame.
  Tweens::DelayedCall(0.2f, Tweens::KillAll);
  Tweens::DelayedCall(0.2f, fail);
  // The fixture is the receiver here, so destroying the object does not end this sequence; KillAll
  // at 0.2 s has to, before its part is due at 0.3 s.
  Tweens::Sequence(*this).Insert(0.3f, Tweens::DelayedCall(0, fail));
  Wait(0.5);
  EXPECT_EQ(steps, 1);
  EXPECT_FALSE(tween.isActive());
}

TEST_F(Tweening, AShakeEndsAtRestAndLeavesTheRulesChanceAlone) {
  SceneObject& camera = NewObject();
  const Vec3 rest{3.3f, -7, 1};
  camera.SetLocalPosition(rest);
  // A copy of the shared generator, taken before any shake. If the two still give the same next
  // number at the end, no shake has drawn from the shared one.
  Rng untouched = Random::shared();
  for (const bool killed : {false, true}) {
    // The second shake starts seven steps into the first, when the camera is already displaced. It
    // must not take that place for its rest, nor may the two offsets add up beyond the strength of
    // 11.
    for (int overlapping = 0; overlapping < 2; ++overlapping) {
      Tweens::ShakePosition(camera, {0.4f, 11, 90, 60, false});
      Step(7);
      EXPECT_NE(camera.localPosition(), rest);
      EXPECT_LE(std::abs(camera.localPosition().x - rest.x), 11.001f);
    }
    // Both ways of ending, by running out and by being killed, must restore the exact rest
    // position; the comparison has no tolerance, so undoing offsets by adding and subtracting
    // could leave a rounding error that fails it.
    killed ? Tweens::KillAll() : Wait(0.4);
    EXPECT_EQ(camera.localPosition(), rest);
  }
  EXPECT_EQ(Random::shared().Next(), untouched.Next());
}

TEST_F(Tweening, ATweenerPlaysBothWaysAndMayDestroyItselfAtTheEnd) {
  const Ref<SceneObject> card = NewObject();
  auto& tweener = card->Add<TweenScale>().Set(Vec3(0), Vec3(2), 0.5f);
  tweener.delay = 0.25f;
  // Of these 0.5 s the delay takes 0.25 s, and the other 0.25 s is half the duration, so the scale
  // is midway between 0 and 2.
  Step(30);
  EXPECT_NEAR(card->localScale().x, 1, 1e-3);
  Step(15);
  EXPECT_EQ(card->localScale().x, 2);
  EXPECT_FALSE(tweener.enabled());

  // With no delay and no duration, the reversed run finishes within one step. The final scale is
  // applied before onFinished is raised, and the handler may then destroy the object that owns the
  // tweener; the Ref turns false.
  tweener.delay = tweener.duration = 0;
  tweener.PlayReverse();
  tweener.onFinished.AddOnce({this, [&] {
                                EXPECT_EQ(card->localScale().x, 0);
                                card->DestroyNow();
                              }});
  Step();
  EXPECT_FALSE(card);
}

TEST_F(Tweening, RepeatingTweenersNeverFinish) {
  // After 75 steps (1.25 s) a one-second loop is 0.25 into its second round, while a ping-pong is
  // 0.25 into its way back, at 0.75.
  for (const auto& [style, alpha] :
       {std::pair{Tweener::Style::Loop, 0.25f}, {Tweener::Style::PingPong, 0.75f}}) {
    auto& widget = NewObject().Add<Widget>();
    auto& tweener = widget.object().Add<TweenAlpha>().Set(0, 1, 1, Ease::Linear, style);
    tweener.onFinished.Add([] { ADD_FAILURE(); });
    Step(75);
    EXPECT_NEAR(widget.alpha(), alpha, 1e-3);
  }
}

class ClipPlaying : public EngineTest {
 protected:
  ClipPlaying() {
    // A key is a time, a value and optionally an ease or "step" for the way to it. A track named
    // "icon:y" drives the child "icon", and one without a prefix drives the player's own object.
    OverrideAsset("clips/test.json", R"({
      "TestSlide": {"x": [[0, 10], [1, 110]], "events": [[0, "go"], [0.5, "half"]]},
      "TestBounce": {"wrap": "pingPong", "x": [[0, 0], [1, 100]], "events": [[0.5, "half"]]},
      "TestAll": {
        "icon:y": [[0, 0], [1, 100, "inQuad"]], "icon:scale": [[0, 3]], "icon:scaleY": [[0, 2]],
        "icon:rotation": [[0, 0], [1, 540]], "icon:color": [[0, "#000000"], [1, "#ff0000"]],
        "icon:alpha": [[0, 0.25]], "icon:width": [[0, 10], [1, 90, "step"]],
        "icon:sprite": [[0, "heart"], [0.4, "crate"]], "icon:active": [[0, true], [0.9, false]]
      }})");
  }

  // Returns the player before it plays, so a test can still add children or handlers. Each event
  // name is logged with a space after it, as in "go half ".
  ClipPlayer& NewPlayer(const std::string& clip) {
    auto& player = NewObject().Add<ClipPlayer>();
    player.clips = {clip};
    player.onEvent.Add({this, [this](const std::string& name) { heard += name + " "; }});
    return player;
  }

  std::string heard;
};

TEST_F(ClipPlaying, AnimatesEveryProperty) {
  ClipPlayer& player = NewPlayer("TestAll");
  // One problem for each of the clip's nine tracks, since the child "icon" does not exist yet.
  EXPECT_EQ(player.FindProblems().size(), 9u);
  SceneObject& icon = player.object().AddChild("icon");
  auto& sprite = icon.Add<Sprite>();
  sprite.SetAtlas(Atlas::Get("ui"));
  EXPECT_TRUE(player.FindProblems().empty());

  player.Play();
  // Play applies the pose at time 0 at once, before any step.
  EXPECT_EQ(sprite.spriteName(), "heart");
  // At 0.5 s inQuad gives 0.25 of 100, and the rotation is half of 540. The "scaleY" track
  // overrides the y of "scale", and the "step" key holds the width at 10 until its own time comes.
  Step(30);
  EXPECT_NEAR(icon.localPosition().y, 25, 0.01);
  EXPECT_EQ(icon.localScale(), Vec3(3, 2, 1));
  EXPECT_NEAR(ToEuler(icon.localRotation()).z, 270, 0.01);
  EXPECT_NEAR(sprite.color.r, 0.5, 0.01);
  EXPECT_EQ(sprite.alpha(), 0.25f);
  EXPECT_EQ(sprite.width(), 10);
  EXPECT_EQ(sprite.spriteName(), "crate");
  EXPECT_TRUE(icon.activeSelf());
  Step(30);
  EXPECT_EQ(sprite.width(), 90);
  EXPECT_FALSE(icon.activeSelf());
  EXPECT_FALSE(player.isPlaying());
}

TEST_F(ClipPlaying, RaisesEventsAndMayDestroyItselfAtTheEnd) {
  const Ref<ClipPlayer> player = NewPlayer("TestSlide");
  // The last pose is applied before onEnd runs, so the handler sees x at 110 and may destroy the
  // player that is calling it.
  player->defaultState().onEnd = {this, [&] {
                                    EXPECT_EQ(player->object().localPosition().x, 110);
                                    player->object().DestroyNow();
                                  }};
  player->Play();
  Step(59);
  EXPECT_EQ(heard, "go half ");
  EXPECT_TRUE(player);
  Step();
  EXPECT_FALSE(player);
}

TEST_F(ClipPlaying, BouncesUntilItsObjectIsSwitchedOff) {
  ClipPlayer& player = NewPlayer("TestBounce");
  player.Play();
  // 105 steps are 1.75 s: the clip is 0.25 from its start on the way back, and has passed the
  // event at 0.5 once in each direction.
  Step(105);
  EXPECT_NEAR(player.object().localPosition().x, 25, 0.01);
  EXPECT_EQ(heard, "half half ");
  player.object().SetActive(false);
  player.object().SetActive(true);
  EXPECT_FALSE(player.isPlaying());
}

TEST_F(ClipPlaying, ADamagedClipIsNamedAndSparesTheOthers) {
  // "TestSlide" is sound in itself but already defined in the other clip file, so the duplicate
  // name is the error. "TestFine" must still load beside the damaged clips.
  OverrideAsset("clips/zz.json", R"({"TestEase": {"x": [[0, 1, "wobbly"]]}, "TestFine": {},
      "TestOrder": {"x": [[1, 0], [0, 1]]}, "TestSlide": {}, "TestTypo": {"a:alhpa": [[0, 1]]}})");
  EXPECT_TRUE(Clips::Find("TestFine"));
  for (const char* name : {"TestEase", "TestOrder", "TestSlide", "TestTypo"}) {
    EXPECT_TRUE(TookError(name)) << name;
  }
  EXPECT_EQ(NewPlayer("TestEase").FindProblems().size(), 1u);
  EXPECT_THROW(NewPlayer("TestEase").Play(), AssetError);
}

// The length may be at most 3600 and a value at most a million either way; 1e39 does not even fit
// a float. An error names the file and the path of the number, so "C.x[1][0]" is the time of the
// second key.
TEST(ClipReading, RefusesTimesAndNumbersThatAWrapOrABlendCannotHold) {
  const struct {
    const char* clip;
    const char* field;  // Empty when the clip is sound.
  } cases[] = {
      {R"({"length": -1})", "C.length"},
      {R"({"length": 1e39})", "C.length"},
      {R"({"length": 3600.5})", "C.length"},
      {R"({"x": [[0, 0], [1e39, 1]]})", "C.x[1][0]"},
      {R"({"x": [[0, 1e39]]})", "C.x[0][1]"},
      {R"({"x": [[0, -1000001]]})", "C.x[0][1]"},
      {R"({"events": [[-0.5, "go"]]})", "C.events[0][0]"},
      {R"({"events": [[1e39, "go"]]})", "C.events[0][0]"},
      {R"({"length": 0, "x": [[0, 5]]})", ""},
      {R"({"wrap": "pingPong", "length": 3600,
           "x": [[0, -1000000], [3600, 1000000, "inOutElastic"]], "events": [[3600, "end"]]})",
       ""},
  };
  for (const auto& c : cases) {
    const DataNode clips = DataNode::Parse(std::string(R"({"C": )") + c.clip + "}", "clips/c.json");
    if (*c.field == 0) {
      const Clip clip = Clips::Read("C", clips["C"]);
      for (const float time : {-3e38f, 0.0f, 1799.99f, 3e38f}) {
        const Vec4 value = clip.tracks.at(0).ValueAt(WrapTime(time, clip.length, clip.wrapMode));
        // The limit is twice the largest key value because inOutElastic swings past both of its
        // ends.
        EXPECT_TRUE(std::isfinite(value.x) && std::abs(value.x) < 2e6f) << c.clip << " " << time;
      }
      continue;
    }
    try {
      Clips::Read("C", clips["C"]);
      ADD_FAILURE() << c.clip << " was accepted";
    } catch (const AssetError& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with(std::string("clips/c.json: ") + c.field))
          << error.what();
    }
  }
}

// The lengths include the smallest float above zero, and one so large that doubling it for a
// ping-pong overflows to infinity. A NaN result fails as well, because both comparisons are then
// false.
TEST(ClipReading, EveryTimeWrapsIntoItsClip) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  const struct {
    float length;
    WrapMode mode;
  } clips[] = {{1e-45f, WrapMode::Loop},   {1e-45f, WrapMode::PingPong}, {1e-3f, WrapMode::Loop},
               {3600, WrapMode::PingPong}, {3e38f, WrapMode::PingPong},  {3e38f, WrapMode::Loop},
               {1, WrapMode::Once},        {0, WrapMode::Loop}};
  for (const auto& clip : clips) {
    for (const float time :
         {-3e38f, -2.5f, -1e-45f, 0.0f, 1.0f, 1e6f, 3e38f, kInfinity, -kInfinity, std::nanf("")}) {
      const float wrapped = WrapTime(time, clip.length, clip.mode);
      EXPECT_TRUE(wrapped >= 0 && wrapped <= clip.length)
          << time << " in " << clip.length << " gave " << wrapped;
    }
  }
  EXPECT_EQ(WrapTime(2.5f, 1, WrapMode::Loop), 0.5f);
  EXPECT_EQ(WrapTime(-0.25f, 1, WrapMode::Loop), 0.75f);
  EXPECT_EQ(WrapTime(1.5f, 1, WrapMode::PingPong), 0.5f);
  // A ping-pong of 3600 repeats after 7200, so 7000 lies 200 before the end of the way back.
  EXPECT_EQ(WrapTime(7000, 3600, WrapMode::PingPong), 200);
  EXPECT_EQ(WrapTime(5, 1, WrapMode::ClampForever), 1);
  // The step covers vastly more rounds than could be counted one by one, and still has to report
  // the event at 0.
  EXPECT_TRUE(PassesTime(0, 1e-3f, 0, 1e-45f, WrapMode::Loop));
  EXPECT_FALSE(PassesTime(0.25f, 0.5f, 0.75f, 3e38f, WrapMode::PingPong));
}

TEST_F(ClipPlaying, AnAnimatorFadesFromOneStateToTheNext) {
  SceneObject& object = NewObject();
  auto& animator = object.Add<Animator>();
  animator.layers[0].states = {{"Slide", "TestSlide"}, {"Bounce", "TestBounce"}};
  Step(60);
  animator.CrossFade("Bounce", 1);
  Step(30);
  EXPECT_TRUE(animator.IsInTransition(0));
  // The first state started by itself and holds its end at 110, while the new one is at 50 after
  // half a second. Half of the fade gives each the same weight, so x is 80.
  EXPECT_NEAR(object.localPosition().x, (110 + 50) / 2, 0.01);
  Step(31);
  EXPECT_EQ(animator.GetCurrentStateInfo(0).fullPathHash, Animator::Hash("Base Layer.Bounce"));
}

struct Gate : TriggerListener {
  void OnTriggerEnter(Collider& other) override { log += "+" + other.object().name; }
  void OnTriggerExit(Collider& other) override { log += "-" + other.object().name; }
  std::string log;
};

using Physics = EngineTest;

TEST_F(Physics, ABodyPassesThroughATrigger) {
  auto& gate = NewObject().Add<Gate>();
  gate.object().Add<BoxCollider>().isTrigger = true;
  SceneObject& ball = NewObject("ball");
  ball.MoveTo({-2, 0});
  ball.Add<SphereCollider>();
  auto& body = ball.Add<Body2D>();
  body.SetVelocity({2, 0});
  body.SetAngularVelocity(45);
  // At speed 2 from x = -2 the ball is at -1.1 here, still clear of the gate, then at 0.9 inside
  // it and at 2 beyond it. A single "+ball" shows that staying inside does not enter again.
  Wait(0.45);
  EXPECT_EQ(gate.log, "");
  Wait(1);
  EXPECT_EQ(gate.log, "+ball");
  Wait(0.55);
  body.Sleep();
  Wait(1);
  EXPECT_EQ(gate.log, "+ball-ball");
  EXPECT_NEAR(ball.position().x, 2, 0.08);
  EXPECT_NEAR(ToEuler(ball.rotation()).z, 90, 2);
}

// With sides of one unit, the turned box reaches 0.707 along x, so at 1.15 the two overlap
// although unturned boxes would not. At (0.9, 0.9) their bounding boxes overlap, but the upright
// corner is 0.566 from the turned centre, beyond its half side of 0.5.
TEST_F(Physics, TurnedBoxesOverlapByTheirTrueShape) {
  const auto& upright = NewObject().Add<BoxCollider>();
  const auto& turned = NewObject().Add<BoxCollider>();
  turned.object().SetLocalRotation(FromEuler({0, 0, 45}));
  turned.object().MoveTo({1.15f, 0});
  EXPECT_TRUE(Overlap(upright, turned));
  turned.object().MoveTo({0.9f, 0.9f});
  EXPECT_FALSE(Overlap(upright, turned));
}

}  // namespace
}  // namespace engine
