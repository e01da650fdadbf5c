/*
 * Pins down the call order and lifetime rules of the event bus, the relay and the signals.
 * Listeners append letters to one shared string, and the Heard helpers hand that string over and
 * empty it, so an expected text is the exact call order since the last check. Much of it concerns
 * listeners that change the subscriptions while a dispatch is still running.
 */
#include "storage/messaging/event_bus.h"
#include "storage/messaging/relay.h"
#include "storage/messaging/signals.h"
#include "support/engine_test.h"

namespace meadow {

enum class Call { Chirp, Alarm };
const char* ToString(Call call) { return call == Call::Chirp ? "Chirp" : "Alarm"; }

struct Dawn : Jorvu::ASignal<> {};
struct Scored : Jorvu::ASignal<int> {};

}  // namespace meadow

namespace {

using namespace Jorvu;
using EventBusSystem::EventBusInternal;
using meadow::Call;

class MessagingTest : public EngineTest {
 protected:
  // A listener that notes its letter, and then does whatever else it is given.
  template <class... Args>
  engine::Callback<Args...> Noting(
      char letter, std::function<void()> then = [] {}) {
    // The letter is noted before the extra action runs, so the record stays right even when that
    // action removes listeners or destroys the sender.
    return {this, [this, letter, then] {
              heard += letter;
              then();
            }};
  }

  std::string Heard() { return std::exchange(heard, {}); }
  std::string HeardOnBus() {
    EventBus::Dispatch(Call::Chirp);
    return Heard();
  }
  std::string HeardOnRelay() {
    relay.Dispatch();
    return Heard();
  }

  void OnCall(Call call) { heard += ToString(call); }
  void OnCallWith(Call, const std::any& param) { heard += std::any_cast<std::string>(param); }

  static constexpr auto kOnCall = &MessagingTest::OnCall;
  static constexpr auto kOnCallWith = &MessagingTest::OnCallWith;
  // Inside a test body, this points to the subclass that TEST_F generates. This pointer has the
  // fixture's own type, which matches the member pointers above.
  MessagingTest* const self = this;
  Relay<> relay;
  std::string heard;
};

TEST_F(MessagingTest, TheBusFillsTheLatestVacancyAndSubscribesOnce) {
  const auto a = Noting<Call>('a'), b = Noting<Call>('b'), c = Noting<Call>('c');
  for (const auto& listener : {a, b, c, a}) EventBus::Subscribe(listener);
  EXPECT_EQ(HeardOnBus(), "abc");
  EventBus::Unsubscribe(a);
  EventBus::Unsubscribe(b);
  // The second a was refused. Removing a and then b leaves slots 0 and 1 free, and the latest
  // vacancy goes first: d takes slot 1, e takes slot 0 and f goes to the end, which gives e, d, c,
  // f.
  for (const char letter : {'d', 'e', 'f'}) EventBus::Subscribe(Noting<Call>(letter));
  EXPECT_EQ(HeardOnBus(), "edcf");
}

TEST_F(MessagingTest, TheBusKeepsTagsTypesAndParametersApart) {
  EventBus::Subscribe<Call>("x", {self, kOnCall});
  EventBus::Subscribe<Call>(7, {self, kOnCallWith});
  // A tag given as std::string reaches the listener subscribed with the literal "x", so tags match
  // by their text and not by their C++ type.
  EventBus::Dispatch(std::string("x"), Call::Alarm, {});
  EventBus::Dispatch(7, Call::Alarm, std::string("!"));
  EXPECT_EQ(Heard(), "Alarm!");
  EventBus::Unsubscribe<Call>({self, kOnCall}, "x");
  EventBus::Dispatch("x", Call::Alarm, {});
  EXPECT_TRUE(warnings.empty());

  // Three dispatches that reach nobody give three warnings: an int where a Call was subscribed, an
  // empty parameter for a listener that wants one, and a bus that has been cleared. The dispatch
  // above, to a tag whose listener had left, stays silent.
  EventBus::Dispatch("x", 1, {});
  EventBus::Dispatch(7, Call::Alarm, {});
  EventBus::Clear();
  EventBus::Dispatch("x", Call::Chirp, 3);
  EXPECT_EQ(Heard(), "");
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_EQ(warnings.back(),
            "[JORVU::EventBusInternal] Dispatch:: EventBus.Dispatch failed to send: (tag:x, "
            "action:Chirp, param:3)");
}

TEST_F(MessagingTest, ChangesDuringADispatchSpareItsPlainCallbacks) {
  // Clearing from inside the first listener still lets the plain listener b finish this round, but
  // the listener with a parameter is dropped at once, so no "!" is heard.
  EventBus::Subscribe(Noting<Call>('a', EventBus::Clear));
  EventBus::Subscribe(Noting<Call>('b'));
  EventBus::Subscribe<Call>({self, kOnCallWith});
  EventBus::Dispatch(Call::Chirp, std::string("!"));
  EXPECT_EQ(Heard(), "ab");
  EXPECT_EQ(HeardOnBus(), "");
}

TEST_F(MessagingTest, ACallbackUnsubscribedDuringADispatchHearsItOut) {
  // Subscribed through the test's own class, unsubscribed through the fixture's.
  EventBus::Subscribe(Noting<Call>('a', [&] { EventBus::Unsubscribe<Call>({self, kOnCall}); }));
  EventBus::Subscribe<Call>({this, kOnCall});
  EXPECT_EQ(HeardOnBus(), "aChirp");
  EXPECT_EQ(HeardOnBus(), "a");
}

TEST_F(MessagingTest, BindingsFollowTheirObject) {
  engine::SceneObject& object = NewObject();
  // The object starts inactive, yet both bindings work at once. Only a later switch from active to
  // inactive silences b, and activating again brings it back without doubling it.
  object.SetActive(false);
  EventBusExtension::BindUntilDestroy(object, Noting<Call>('a'));
  EventBusExtension::BindUntilDisable(object, Noting<Call>('b'));
  EXPECT_EQ(HeardOnBus(), "ab");
  object.SetActive(true);
  EXPECT_EQ(HeardOnBus(), "ab");
  object.SetActive(false);
  EXPECT_EQ(HeardOnBus(), "a");
  object.SetActive(true);
  EXPECT_EQ(HeardOnBus(), "ab");
  object.DestroyNow();
  EXPECT_EQ(HeardOnBus(), "");
}

TEST_F(MessagingTest, TearingDownNeverCreatesTheBus) {
  engine::SceneObject& object = NewObject();
  EventBusExtension::BindUntilDestroy<Call>(object, {self, kOnCall});
  // The bus goes first, so the object's own unbinding and the Clear below run without one. Either
  // would fail the last check if it fetched the bus through a call that creates it.
  EventBusInternal::instance().object().DestroyNow();
  object.DestroyNow();
  EventBus::Clear();
  EXPECT_FALSE(EventBusInternal::IsExistInstance());
}

TEST_F(MessagingTest, ARelayCallsTheNewestFirstAndOneTimeListenersLast) {
  const auto a = Noting('a');
  EXPECT_TRUE(relay.link().AddListener(a));
  EXPECT_FALSE(relay.AddListener(a));
  relay.AddOnce(a);
  relay.AddOnce(Noting('o'));
  relay.AddListener(nullptr);
  relay.AddListener(Noting('b'));
  // The flag lets a in a second time, so the lasting listeners are a, b, a and the one-time ones
  // a, o. Each group runs newest first, giving aba and then oa. The null listener is not counted.
  EXPECT_TRUE(relay.AddListener(a, true));
  EXPECT_EQ(HeardOnRelay(), "abaoa");
  EXPECT_EQ(relay.listenerCount(), 3u);
  // This drops only the oldest a. The list b, a then runs newest first as "ab", and the one-time
  // listeners are already spent.
  relay.RemoveListener(a);
  EXPECT_EQ(HeardOnRelay(), "ab");
}

TEST_F(MessagingTest, RemovingFromInsideARelayDispatch) {
  const auto a = Noting('a');
  // The lambda holds a reference to the callback being initialized here, which works because it is
  // read only once a dispatch runs.
  const engine::Callback<> leaver = Noting('l', [&] { relay.RemoveListener(leaver); });
  for (const auto& listener : {a, leaver, Noting('b')}) relay.AddListener(listener);
  EXPECT_EQ(HeardOnRelay(), "bla");
  // The relay walks its list by index from the end. When c at index 2 removes a at index 0, c
  // slides to index 1 and is called again, which gives "ccb". When d empties the list, the next
  // index no longer exists, hence the exception.
  relay.AddListener(Noting('c', [&] { relay.RemoveListener(a); }));
  EXPECT_EQ(HeardOnRelay(), "ccb");
  relay.AddListener(Noting('d', [&] { relay.RemoveAll(); }));
  EXPECT_THROW(relay.Dispatch(), std::out_of_range);
}

TEST_F(MessagingTest, ARelayBindingSwitchesItsListenerAndOutlivesTheRelay) {
  auto counter = std::make_unique<Relay<int, int>>();
  const auto destroyer = Noting<int, int>('a', [&] { counter.reset(); });
  counter->AddListener(Noting<int, int>('b'));
  const auto binding = counter->BindListener(destroyer);
  EXPECT_EQ(counter->BindListener(destroyer), nullptr);
  // Enable answers whether it changed anything: it is false when the listener is already in that
  // state, and also once the relay is gone.
  EXPECT_FALSE(binding->Enable(true));
  EXPECT_TRUE(binding->Enable(false));
  counter->Dispatch(1, 2);
  EXPECT_TRUE(binding->Enable(true));
  // The listener switched on again is now the newest and runs first. It destroys the relay, so b
  // is not called in this round and "ba" is one letter from each dispatch.
  counter->Dispatch(1, 2);
  EXPECT_EQ(Heard(), "ba");
  EXPECT_FALSE(binding->Enable(false));
}

TEST_F(MessagingTest, SignalsAreFoundByClassAndByHash) {
  const auto a = Noting('a');
  // No signal of this class has been asked for yet, so the listener x is not kept and never shows
  // up in the result.
  Signal::AddListenerToHash("meadow::Dawn", Noting('x'));
  auto& dawn = Signal::Get<meadow::Dawn>();
  for (const auto& listener : {a, Noting('b'), a}) {
    Signal::AddListenerToHash("meadow::Dawn", listener);
  }
  dawn.Dispatch();
  // The first dispatch gave "aba", as a signal lets the same listener in twice. One a leaves here,
  // and the second dispatch adds "ab". The last one adds nothing, because a takes no argument and
  // that signal carries an int.
  Signal::RemoveListenerFromHash(dawn.Hash(), a);
  Signal::hub().Bind<meadow::Dawn>().Dispatch();
  EXPECT_TRUE(TookError("Signal already registered for type meadow::Dawn"));
  Signal::AddListenerToHash(Signal::Get<meadow::Scored>().Hash(), a);
  Signal::Get<meadow::Scored>().Dispatch(1);
  EXPECT_EQ(Heard(), "abaab");
}

}  // namespace
