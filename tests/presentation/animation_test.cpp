/*
 * Drives clips, animators, sprite frames and tweens through simulated time and checks when they
 * end and where they leave their objects. The fixture supplies small clips of known length, and
 * most ends are recorded by appending a word to notes, so that one string shows which ends came,
 * how often and in what order. Step advances by frames of 1/60 second and Wait by seconds, while
 * run->Step takes one step of a given length. Many checks therefore sit just before and just after
 * the moment at which something is due.
 */
#include "engine/base/time.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "presentation/animation/animation_end_listener.h"
#include "presentation/animation/animation_extension.h"
#include "presentation/animation/animator_helpers.h"
#include "presentation/animation/clip_schedules.h"
#include "presentation/animation/sprite_animation.h"
#include "presentation/animation/widget_sprite_animation.h"
#include "presentation/tween/axis_tweens.h"
#include "presentation/tween/counting_tweens.h"
#include "presentation/tween/tween_engine_util.h"
#include "presentation/tween/tween_sequence.h"
#include "support/engine_test.h"

namespace Jorvu {
namespace {

using namespace engine;
using Preset = AnimationEndListener::ActionPreset;

class Animation : public EngineTest {
 protected:
  // TestA takes 1 second and TestB half a second, on different axes. TestEarly signals its end at
  // 0.2 although it is 1 second long, and TestBounce needs half a second each way.
  Animation() {
    OverrideAsset("clips/test.json", R"({
      "TestA": {"x": [[0, 0], [1, 100]]}, "TestB": {"y": [[0, 0], [0.5, 50]]}, "TestEmpty": {},
      "TestLoop": {"wrap": "loop", "length": 1}, "TestEarly": {"length": 1, "events": [[0.2, "OnEnd"]]},
      "TestBounce": {"wrap": "pingPong", "x": [[0, 0], [0.5, 100]]}})");
  }

  Callback<> Note(std::string text) {
    return {this, [this, text] { notes += text; }};
  }
  static AnimationEndListener& NewListener(Preset preset = Preset::None) {
    return AnimationEndListener::AddTo(NewObject(), {"TestA", "TestB"}, preset);
  }
  static ClipPlayer& NewPlayer(const std::string& clip) {
    auto& player = NewObject().Add<ClipPlayer>();
    player.clips = {clip};
    return player;
  }
  static Sprite& NewSprite() {
    auto& sprite = NewObject().Add<Sprite>();
    sprite.SetAtlas(Atlas::Get("ui"));
    return sprite;
  }

  std::string notes;
};

// Each listener must obey its own Play call: its speed, its callback and its preset, although all
// play the same clip.
TEST_F(Animation, ListenersOfOneClipKeepTheirOwnEnds) {
  auto& hidden = NewListener(Preset::Deactivate);
  const Ref<AnimationEndListener> doomed = NewListener(Preset::Destroy);
  const Ref<AnimationEndListener> rash = NewListener(Preset::Deactivate);
  auto& stopped = NewListener(Preset::Deactivate);
  // Playing must work on an object that is inactive at the time of the call.
  hidden.object().SetActive(false);
  hidden.Play(Note("hidden "));
  // At double speed the clip ends after 0.5 seconds, which puts "fast " ahead of "hidden " in the
  // notes.
  doomed->Play(Note("fast "), 2);
  // The callback destroys the listener's own object, so nothing may touch it when the callback
  // returns, not even the Deactivate preset.
  rash->Play({this, [&] { rash->object().DestroyNow(); }});
  stopped.Play(Note("stopped "));
  NewListener().Play();
  // Stopping cancels both the callback and the preset, so this object is still active at the end.
  stopped.Stop();
  EXPECT_TRUE(hidden.isPlaying());
  Wait(3);
  EXPECT_EQ(notes, "fast hidden ");
  EXPECT_FALSE(hidden.object().activeSelf());
  EXPECT_TRUE(stopped.object().activeSelf());
  EXPECT_FALSE(doomed || rash);
}

TEST_F(Animation, ASequenceWaitsOnceAndEndsOnce) {
  auto& listener = NewListener();
  // A sequence without clips still calls its callback.
  listener.PlaySequence({}, Note("empty "));
  listener.Play(0.2f, Note("replaced "));
  // Takes the place of the Play before it, so "replaced " is not noted. The delay counts once,
  // ahead of the first clip: 0.5 + 0.5 + 0.5 + 1 puts the end at 2.5 seconds, between the checks
  // at 2.4 and 2.6.
  listener.PlaySequence(0.5f, {"TestB", "TestB", "TestA"}, Note("end"));
  Wait(0.4);
  EXPECT_FALSE(listener.isPlaying());
  Wait(2);
  EXPECT_EQ(listener.lastPlayedClip(), "TestA");
  EXPECT_EQ(notes, "empty ");
  Wait(0.2);
  EXPECT_EQ(notes, "empty end");
}

TEST_F(Animation, ProgressAndDirection) {
  auto& listener = NewListener();
  listener.Resume(0.75f, Note("end"));
  EXPECT_EQ(AnimationExtension::GetProgress(listener), 0.75f);
  // From 0.75 on, a quarter of a second is left, which is 15 frames.
  Step(15);
  EXPECT_EQ(notes, "end");

  // Backwards from the end: 15 frames later the clip stands at 0.75, so x is 75.
  AnimationExtension::ReversePlay(*listener.anim);
  Step(15);
  EXPECT_NEAR(listener.object().localPosition().x, 75, 0.01);
  // Stops with the pose at a tenth of the clip, where x must stay in later frames.
  AnimationExtension::Stop(*listener.anim, 0.1f);
  Step(15);
  EXPECT_NEAR(listener.object().localPosition().x, 10, 0.01);

  ClipPlayer& looping = NewPlayer("TestLoop");
  // A looping clip reports its place in the current round, 2.5 giving 0.5, but exactly one full
  // round gives 1 and not 0.
  for (const auto& [time, progress] : {std::pair{2.5f, 0.5f}, {1, 1}}) {
    looping.defaultState().time = time;
    EXPECT_EQ(AnimationExtension::GetProgress(looping), progress);
  }
  // A clip without length counts as complete, so no division by zero shows.
  EXPECT_EQ(AnimationExtension::GetProgress(NewPlayer("TestEmpty")), 1);
}

TEST_F(Animation, RandomPlayGoesThereAndBackAndPauses) {
  ClipPlayer& player = NewPlayer("TestBounce");
  Ref<AnimationRandomPlay> random;
  NewObject("random", [&](SceneObject& object) {
    random = object.Add<AnimationRandomPlay>();
    random->anim = player;
  });
  // After 0.75 seconds the clip is halfway back from 100. It reaches 0 at one second, and then the
  // pause begins.
  Step(45);
  EXPECT_NEAR(player.object().localPosition().x, 50, 0.1);
  Step(15);
  EXPECT_EQ(player.object().localPosition().x, 0);
  EXPECT_FALSE(WaitUntil([&] { return player.isPlaying(); }, 1.9));
  EXPECT_TRUE(WaitUntil([&] { return player.object().localPosition().x > 50; }, 3.5));
  random->SetEnabled(false);
  // Whatever the random play does to the clip, the wrap mode must be as before once it is
  // disabled.
  EXPECT_EQ(player.defaultState().wrapMode, WrapMode::PingPong);
}

TEST_F(Animation, AClipSequenceEndsWithItsLongestItemAndMayReplayItself) {
  auto& sequence = NewObject().Add<AnimationSequence>();
  // The second item starts after 1 second and lasts 0.5, so the duration is 1.5, although the
  // clips are only 1 and 0.5 long.
  sequence.items = {{NewPlayer("TestA")}, {NewPlayer("TestB"), 1}};
  EXPECT_EQ(sequence.duration(), 1.5f);
  // Starts the sequence again from its own end callback. Two rounds of 1.5 seconds end at 3,
  // between the checks at 2.9 and 3.2.
  sequence.Play({this, [&] { sequence.Play(Note("again")); }});
  Wait(2.9);
  EXPECT_EQ(notes, "");
  Wait(0.3);
  EXPECT_EQ(notes, "again");

  ClipPlayer& player = *sequence.items[0].anim;
  sequence.AddDelayPlay(player, 0.1f);
  // A second delayed start for the same player replaces the first. Had the start at 0.1 been kept,
  // the clip would be running at 0.5.
  sequence.AddDelayPlay(player, 1);
  Wait(0.5);
  EXPECT_FALSE(sequence.isPlaying());
}

TEST_F(Animation, AnAnimatorListenerEndsOnceAndMayPlayOn) {
  auto& animator = NewObject().Add<Animator>();
  animator.layers = {{"Base Layer", {{"A", "TestA"}, {"Loop", "TestLoop"}, {"Early", "TestEarly"}}},
                     {"Wings", {{"Flap", "TestLoop"}}}};
  auto& listener = animator.object().Add<AnimatorEndListener>();
  listener.anim = animator;
  // Plays the next state from the end callback of the first. "A" ends at 1 second and "Early"
  // signals its end 0.2 later, so the check at 1.4 finds it.
  listener.Play("A", {this, [&] { listener.Play("Early", Note("early ")); }});
  Step(30);
  EXPECT_TRUE(AnimatorExtension::IsPlaying(&animator, "A"));
  EXPECT_TRUE(AnimatorExtension::IsPlaying(&animator, "Flap", 1));
  // Without a layer the first one is searched, and "Flap" belongs to the second.
  EXPECT_FALSE(AnimatorExtension::IsPlaying(&animator, "Flap"));
  EXPECT_NEAR(AnimatorExtension::GetTime(&animator), 0.5, 0.01);
  Wait(0.9);
  EXPECT_EQ(notes, "early ");
  // "Early" also reaches the end of its clip, at 2 seconds, but that must not add a second note.
  Wait(1);
  EXPECT_FALSE(animator.enabled());
  // A looping state does not end, so its callback must not run.
  listener.Play("Loop", Note("never"));
  Wait(3);
  EXPECT_EQ(notes, "early ");
}

TEST_F(Animation, FramesThatDoNotLoopCompleteOnceHoweverLongTheStep) {
  auto& plain = NewSprite().object().Add<WidgetSpriteAnimation>();
  plain.SetNamePrefix("puff_f");
  plain.onComplete.Add(Note("plain "));
  auto& ex = NewObject().Add<WidgetSpriteAnimationEx>();
  ex.sprTarget = NewSprite();
  ex.SetNamePrefix("puff_f");
  ex.onComplete.Add(Note("ex "));
  plain.loop = ex.loop = false;
  plain.framesPerSecond = ex.framesPerSecond = 500;
  // One step of 3 seconds covers 1500 frames at this rate. Both animations must stop on their last
  // picture and complete a single time.
  run->Step(3);
  EXPECT_EQ(notes, "plain ex ");
  EXPECT_EQ(ex.sprTarget->spriteName(), "puff_f3");
}

TEST_F(Animation, FramesFollowTheirOwnDurationsAndNeverHang) {
  auto& ex = NewObject().Add<WidgetSpriteAnimationEx>();
  ex.sprTarget = NewSprite();
  ex.frames = {{"puff_f0", 0.1f}, {"puff_f1", 0.2f}, {"puff_f2", 0.3f}};
  ex.useFrameDuration = true;
  // Double speed halves the durations to 0.05, 0.1 and 0.15, so the pictures change at 0.05 and
  // 0.15 and start over at 0.3. Sampled every 0.04 seconds, that reads 0, 1, 1, 2, 2, 2, 2, 0.
  ex.animationSpeed = 2;
  ex.Play();
  std::string shown;
  for (int i = 0; i < 8; ++i) {
    run->Step(0.04);
    shown += ex.sprTarget->spriteName().back();
  }
  EXPECT_EQ(shown, "01122220");
  EXPECT_THROW(ex.GotoAndStop(3), std::out_of_range);

  // With no duration, or a speed that is zero or negative, time cannot carry the animation past a
  // frame. It must stay on the first one and not loop forever.
  for (const auto& [duration, speed] : {std::pair{0.f, 1.f}, {0.1f, -1}, {0.1f, 0}}) {
    for (auto& frame : ex.frames) frame.duration = duration;
    ex.animationSpeed = speed;
    ex.Play();
    Step(20);
    EXPECT_EQ(ex.frameIndex(), 0);
  }
}

TEST_F(Animation, ARandomSpritePlayHidesBetweenPlays) {
  const Atlas& atlas = Atlas::Get("ui");
  auto& anim = NewObject().Add<SpriteAnimation>();
  anim.sprTarget = anim.object().Add<SpriteRenderer>();
  anim.frames = {{atlas.Find("puff_f0")}, {atlas.Find("puff_f1")}};
  // The random play has an object of its own, so it is not deactivated together with the animation
  // and can bring it back.
  NewObject("random", [&](SceneObject& object) {
    auto& random = object.Add<SpriteAnimationRandomPlay>();
    random.anim = anim;
    random.disableOnEnd = true;
  });
  Step(3);
  EXPECT_EQ(anim.target()->sprite, atlas.Find("puff_f1"));
  Wait(1.9);
  EXPECT_FALSE(anim.object().activeSelf());
  EXPECT_TRUE(WaitUntil([&] { return anim.object().activeSelf(); }, 3.3));
}

TEST_F(Animation, ACountdownRoundsUpAndCanBeHurried) {
  auto& label = NewObject().Add<Label>();
  auto& counter = TweenLabelCounter::Begin(label.object(), 3, 3, 0);
  // Added after Begin, so the first "3" is not among the notes.
  counter.onChange.Add({this, [&] { notes += label.text(); }});
  Wait(0.9);
  EXPECT_EQ(label.text(), "3");
  // After 0.9 seconds the count is 2.1, shown as 3. Moving it on by 1 leaves 1.1, shown as 2.
  counter.IncrCount(1);
  Step();
  EXPECT_EQ(label.text(), "2");
  Wait(1.2);
  EXPECT_EQ(notes, "210");
}

TEST_F(Animation, ACounterFormatsAndPacesItself) {
  OverrideAsset("text/test.csv", "KEY,en,ko,ja,zh-cn,zh-tw\n@test.n,x{0:N0},a,a,a,a\n");
  auto& label = NewObject().Add<Label>();
  auto& counter = label.object().Add<TweenLabelCounter>();
  for (const auto& [format, text] :
       {std::pair{"", "123456789"}, {"{0:N0}", "123,456,789"}, {"@test.n", "x123456789"}}) {
    counter.format = format;
    // A duration of 0 sets the final text at once and leaves the counter disabled.
    TweenLabelCounter::Begin(label.object(), 0, 123456789);
    EXPECT_EQ(label.text(), text);
    EXPECT_FALSE(counter.enabled());
  }
  counter.useDynamicDuration = true;
  // With the dynamic duration the time grows with the distance, in either direction: 1 takes 0.3
  // seconds, 5 take 0.4 and 12 take 0.8.
  for (const auto& [to, seconds] : {std::pair{101, 0.3f}, {95, 0.4f}, {112, 0.8f}}) {
    counter.SetValue(100, to, true);
    EXPECT_FLOAT_EQ(counter.duration, seconds);
  }
}

TEST_F(Animation, ABarStartsWhereItStandsAndJumpsToItsEndWhenHidden) {
  auto& bar = NewObject().Add<ProgressBar>();
  bar.SetValue(0.8f);
  // No start is given, so the tween begins at the 0.8 the bar has. Halfway to 0.4 it shows 0.6.
  TweenProgressBar::Begin(bar, 1, 0.4f);
  Step(30);
  EXPECT_NEAR(bar.value(), 0.6, 1e-3);
  // Deactivating the bar must not leave it halfway: it takes the tween's end value.
  bar.object().SetActive(false);
  EXPECT_EQ(bar.value(), 0.4f);

  bar.object().SetActive(true);
  TweenProgressBar::Begin(bar.object(), 1, 0.25f, 1).onFinished.Add(Note("full"));
  // The end is due on frame 45 exactly, after 0.75 seconds.
  Step(44);
  EXPECT_EQ(notes, "");
  Step();
  EXPECT_EQ(notes, "full");
}

TEST_F(Animation, AnAxisTweenTakesTheAnchorsAlong) {
  SceneObject& parent = NewObject();
  parent.Add<Widget>();
  auto& widget = parent.AddChild("pinned").Add<Widget>();
  widget.SetAnchors(Anchors::Pin(Pivot::Top, {}, {10, 10}));
  Step();
  TweenPositionX::Begin(widget.object(), 0.5f, 30);
  // Waits beyond the tween, so that a layout by the old anchors would have time to pull the widget
  // back. Its y of 50 must be untouched.
  Wait(1);
  EXPECT_NEAR(widget.object().localPosition().x, 30, 1e-3);
  EXPECT_NEAR(widget.object().localPosition().y, 50, 1e-3);
}

TEST_F(Animation, ATweenSequenceRunsInFullEachTimeItIsEnabled) {
  Ref<TweenSequence> sequence;
  SceneObject& object = NewObject("object", [&](SceneObject& built) {
    sequence = built.Add<TweenSequence>();
    sequence->tweeners = {built.Add<TweenPositionX>().Set(0, 10, 0.5f),
                          built.Add<TweenPositionY>().Set(0, 10, 0.5f)};
    sequence->onFinished.Add(Note("."));
  });
  for (const char* finishes : {".", ".."}) {
    // The second round must start from 0 again, or x would still be 10 at the first check. The
    // tweens run in turn: x is halfway after 15 frames, y after 45, and the end is noted by frame
    // 61.
    sequence->SetEnabled(true);
    Step(15);
    EXPECT_NEAR(object.localPosition().x, 5, 0.01);
    Step(30);
    EXPECT_NEAR(object.localPosition().y, 5, 0.01);
    Step(16);
    EXPECT_EQ(notes, finishes);
  }
}

TEST_F(Animation, Adapters) {
  auto& widget = NewObject().Add<Widget>();
  widget.object().MoveTo({2, 0});
  TweenEngineExtension::ColorTo(widget, kClear, 0.5f);
  // A quarter turn about (1, 0) takes (2, 0) to (1, 1).
  TweenEngineExtension::RotateAroundTo(widget.object(), {1, 0, 0}, {0, 0, 1}, 90, 0.5f, true);
  Wait(0.6);
  EXPECT_EQ(widget.color, kClear);
  EXPECT_NEAR(widget.object().position().x, 1, 1e-5);
  EXPECT_NEAR(widget.object().position().y, 1, 1e-5);

  // The way back from 0 to 1 works only if the tween does not depend on scaled time. Ending with 1
  // also restores the normal speed.
  for (const float scale : {0.f, 1.f}) {
    TweenEngineUtil::TimeScaleTo(scale, 0.5f);
    Wait(0.6);
    EXPECT_EQ(Time::timeScale(), scale);
  }

  EXPECT_EQ(TweenEngineUtil::ConvertEaseType(Ease::InSine), 1);
  EXPECT_EQ(TweenEngineUtil::ConvertEaseType(Ease::Unset), 0);
  EXPECT_EQ(TweenEngineUtil::ConvertEaseType(30), Ease::InOutBounce);
  // Codes outside 1 to 30 fall back to Linear, so Unset becomes 0 but does not come back as Unset.
  for (const int code : {-1, 0, 31})
    EXPECT_EQ(TweenEngineUtil::ConvertEaseType(code), Ease::Linear);
}

}  // namespace
}  // namespace Jorvu
