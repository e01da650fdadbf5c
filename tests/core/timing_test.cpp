/*
 * Covers tasks, delayed calls, pollable waits, timers and logged asynchronous work, driven by
 * stepping the engine's clock by hand. Most tests let callbacks append words to one trace string
 * and compare it at the end, so both the order and the number of calls are checked. A frame is
 * 1/60 second, which the step counts rely on.
 */
#include "core/timing/async_task_extension.h"
#include "core/timing/task.h"
#include "core/timing/timers.h"
#include "core/timing/wait_util.h"
#include "engine/base/format.h"
#include "engine/clip/animator.h"
#include "support/engine_test.h"

namespace Jorvu {
namespace {

using engine::Routine;

// The routine writes through the pointer, so the string must outlive it. It also waits after its
// last word, so a task running it ends one wait later than the final tick.
Routine Tick(std::string* trace, int times, engine::Wait wait) {
  for (int i = 0; i < times; ++i) {
    *trace += "tick ";
    co_yield wait;
  }
}

class TimingTest : public EngineTest {
 protected:
  engine::Callback<> Note(std::string word) {
    // The word is captured by value because the callback runs long after Note has returned.
    return {this, [this, word] { trace += word + " "; }};
  }
  Task Watched(Task task) {
    // The flag tells a task that was stopped from one that ran out.
    task.Finished().Add({this, [this](bool manual) { trace += manual ? "stopped " : "ended "; }});
    return task;
  }

  std::string trace;
};

TEST_F(TimingTest, OnlyARealtimeDelayRunsWhileGameTimeStands) {
  engine::Time::SetTimeScale(0);
  TaskUtil::DelayCall(0.5f, Note("game"));
  Watched(TaskUtil::DelayCall(0.5f, Note("real"), true));
  // Half a second is 30 frames, so nothing may have run after 29.
  Step(29);
  EXPECT_EQ(trace, "");
  Step(60);
  EXPECT_EQ(trace, "real ended ");
  engine::Time::SetTimeScale(2);
  // Fifteen frames at double speed are the half second of game time that the first call still
  // lacks.
  Step(15);
  EXPECT_EQ(trace, "real ended game ");
}

TEST_F(TimingTest, AStoppedCallNeverRunsAndReportsWhenItsWaitEnds) {
  Task call = Watched(TaskUtil::DelayCall(1, Note("called")));
  // Running turns false at once, but the report comes only when the one-second wait is over.
  call.Stop();
  EXPECT_FALSE(call.Running());
  Wait(0.9);
  EXPECT_EQ(trace, "");
  Wait(1);
  EXPECT_EQ(trace, "stopped ");
  // A task that was never given any work can be stopped too.
  Task().Stop();
}

TEST_F(TimingTest, APausedTaskGoesOnOnlyAfterUnpause) {
  Task task = Watched(Task(Tick(&trace, 2, WaitUtil::waitForMilliseconds100)));
  task.Pause();
  Wait(1);
  EXPECT_EQ(trace, "tick ");
  task.Unpause();
  // The 0.1 second wait ran out during the pause, so a single step brings the second tick.
  Step();
  EXPECT_EQ(trace, "tick tick ");
  Wait(1);
  EXPECT_EQ(trace, "tick tick ended ");
}

TEST_F(TimingTest, ATaskOutlivesItsSceneButNotItsOwner) {
  engine::Scenes::Register("Next", [](engine::SceneObject&) {});
  auto& owner = NewObject();
  // The condition reads owner by reference. Once the scene change destroys owner, polling it again
  // would read a dead object, so the task has to be stopped first.
  const auto readsOwner = engine::Wait::While([&] { return owner.activeSelf(); });
  Watched(Task(owner, Tick(&trace, 2, readsOwner)));
  // This call is bound to owner and dies with it, while the next one is bound to the test and goes
  // on.
  TaskUtil::DelayCall(0.5f, {&owner, [&] { trace += owner.name; }});
  TaskUtil::DelayCall(0.5f, Note("survivor"));
  engine::Scenes::Load("Next");
  Wait(1);
  EXPECT_EQ(trace, "tick stopped survivor ");
}

TEST_F(TimingTest, AnActionMayReplaceItsOwnTaskOrFail) {
  Task call;
  call = TaskUtil::DelayCall(
      0, {this, [&] {
            // Stops and overwrites the handle of the very task that is running this action, which
            // must survive until the action returns.
            call.Stop();
            call = Watched(TaskUtil::DelayCall(0, [] { throw std::runtime_error("broken"); }));
          }});
  Step(3);
  EXPECT_TRUE(TookError("broken"));
  EXPECT_FALSE(call.Running());
  // The failed task reports neither an end nor a stop; its exception goes to the error log.
  EXPECT_EQ(trace, "");
}

TEST_F(TimingTest, AProgressWaitReportsFromZeroToExactlyOne) {
  // At this scale each frame is 0.3 seconds. The fourth would reach 1.2, and the report is held to
  // 1.
  engine::Time::SetTimeScale(18);
  Step();
  WaitUtil::ExecuteForSeconds wait(
      1, {this, [&](float p) { trace += engine::Format("{0:0.##} ", p); }});
  while (wait.keepWaiting()) Step();
  // A wait of no length is over at its first poll and still reports 1, the last number in the
  // trace.
  wait.Reset(0.0f);
  EXPECT_FALSE(wait.keepWaiting());
  EXPECT_EQ(trace, "0 0.3 0.6 0.9 1 1 ");
}

TEST_F(TimingTest, ConditionsAskAfreshAtEachPoll) {
  int next = 0;
  const auto count = [&] { return ++next; };
  // Each poll calls both sources again: first 1 and 2, which hold, then 3 and 4, which fail
  // because 4 is not below 4.
  WaitUtil::WaitForFunc<int, int> rising([](int a, int b) { return a < b && b < 4; }, count, count);
  EXPECT_TRUE(rising.keepWaiting());
  EXPECT_FALSE(rising.keepWaiting());

  OverrideAsset("clips/test.json", R"({"TestSecond": {"y": [[0, 0], [1, 1]]}})");
  auto& animator = NewObject().Add<engine::Animator>();
  animator.layers[0].states = {{"A", "TestSecond"}, {"B", "TestSecond"}};
  WaitUtil::WaitForAnimator first(animator, 0);
  animator.Play("B");
  WaitUtil::WaitForAnimator second(animator, 0);
  Wait(0.9);
  // The first wait belongs to state A and is over once B plays; the second has 0.1 seconds of B's
  // one-second clip left.
  EXPECT_FALSE(first.keepWaiting());
  EXPECT_TRUE(second.keepWaiting());
  Wait(0.2);
  EXPECT_FALSE(second.keepWaiting());

  // The wait must not keep the component alive or hold a bare pointer to it, since it ends by
  // noticing the destruction.
  WaitUtil::WaitForNull gone(&animator);
  EXPECT_TRUE(gone.keepWaiting());
  animator.object().DestroyNow();
  EXPECT_FALSE(gone.keepWaiting());
}

TEST_F(TimingTest, TimersAnswerByTheirKindAndStartOverOnReset) {
  const auto expectAnswers = [](TimerBase&& timer, float step, const std::string& expected) {
    // The second round runs on the same timer after Reset and must give the same answers.
    for (int round = 0; round < 2; ++round, timer.Reset()) {
      timer.Pause();
      // Time passed while paused does not count, however much it is.
      EXPECT_FALSE(timer.Update(100));
      timer.Resume();
      std::string answers;
      while (answers.size() < expected.size()) answers += timer.Update(step) ? 'T' : '.';
      EXPECT_EQ(answers, expected);
      EXPECT_EQ(timer.remain(), 0);
    }
  };
  expectAnswers(OnceTimer(1), 0.5f, "..T..");
  expectAnswers(ForeverTimer(1), 0.5f, "..TTT");
  // Four steps of 0.3 use up the first second and the fifth update answers. After that, 0.5
  // seconds take two steps, so every other update answers.
  expectAnswers(RepeatTimer(1, 0.5f), 0.3f, "....T.T.");
  expectAnswers(DurationTimer(0, 1), 0.5f, "TT..");
}

TEST_F(TimingTest, LoggedWorkReportsItsStartAndOnlyASuccessfulEnd) {
  using namespace AsyncTaskExtension;
  OnStartTimeLog().Add({this, [&](const std::string& name) { trace += name + " "; }});
  OnFinishTimeLog().Add({this, [&](const std::string& name, double seconds) {
                           trace += engine::Format("{0}={1:F1} ", name, seconds);
                         }});
  // Copies of an Async share one result, so completing good here also finishes the wrapper made
  // from it.
  const engine::Async<int> good, bad;
  const auto loggedGood = WithTimeLog(good, "good"), loggedBad = WithTimeLog(bad, "bad");
  Wait(1);
  EXPECT_FALSE(loggedGood.isDone());
  good.Complete(7);
  // The wrapper passes on the original exception type and logs no finish.
  bad.Fail(std::make_exception_ptr(std::domain_error("no")));
  EXPECT_EQ(loggedGood.Get(), 7);
  EXPECT_THROW(loggedBad.Get(), std::domain_error);
  EXPECT_EQ(trace, "good bad good=1.0 ");

  EXPECT_EQ(WithLog(good, "again").Get(), 7);
  OnFinishLog().Add([] { throw std::range_error("listener"); });
  // An exception from a finish listener takes the place of the result, even though the work itself
  // succeeded.
  EXPECT_THROW(WithLog(good, "again").Get(), std::range_error);
}

}  // namespace
}  // namespace Jorvu
