/*
 * Checks which sounds start, and when, by means of the audio engine's list of played ids;
 * TakePlayed empties that list, so each check sees only what came since the one before. The tests
 * go from the plain play functions through components for buttons, toggles, events and music to
 * the ducking of a category's volume. Components are made through Make, which fills in their
 * fields while the object is being built.
 */
#include "engine/audio/audio.h"
#include "engine/ui/controls.h"
#include "presentation/sound/sound_components.h"
#include "presentation/sound/sound_tables.h"
#include "presentation/tween/counting_tweens.h"
#include "support/engine_test.h"

namespace Jorvu {
namespace {

using namespace engine;
using Ids = std::vector<std::string>;

enum class Cue { Win, Lose };
std::string ToString(Cue cue) { return cue == Cue::Win ? "Win" : cue == Cue::Lose ? "Lose" : ""; }

class Sound : public EngineTest {
 protected:
  template <class T>
  static T& Make(const std::function<void(T&)>& setUp) {
    // Fields such as autoPlay or target have to be in place when the component starts to work. The
    // ducking test reads its effect right after Make, without a frame between.
    const auto build = [&](SceneObject& object) { setUp(object.Add<T>()); };
    return *NewObject("sound", build).template Get<T>();
  }

  const SoundItemInfo click{"SFX", "SFX_UI_Click"};
  const SoundItemInfo title{"BGM", "BGM_Title", true}, league{"BGM", "BGM_League", true};
};

TEST_F(Sound, MusicNeverRestartsItselfAndTheSwitchesOnlyGuardStarting) {
  SoundUtil::Play(title);
  SoundUtil::Play(title);
  SoundUtil::Play(league);
  EXPECT_FALSE(SoundUtil::IsPlaying(title.itemId));
  // Switching music off only refuses new pieces, so title is not started but league plays on.
  SoundUtil::SetUseBGM(false);
  SoundUtil::Play(title);
  SoundUtil::Play(click);
  SoundUtil::SetUseSFX(false);
  SoundUtil::Play({"SFX", "SFX_UI_Buy"});
  SoundUtil::PlaySFX("SFX_UI_Buy");
  EXPECT_EQ(Audio::TakePlayed(), (Ids{title.itemId, league.itemId, click.itemId}));
  EXPECT_TRUE(SoundUtil::IsPlaying(league));
  // Stop names title while league is playing, and the music ends all the same.
  SoundUtil::Stop(title);
  EXPECT_FALSE(SoundUtil::IsPlayingMusic());
}

TEST_F(Sound, ADisabledButtonIsSilentUnlessToldOtherwise) {
  auto& sound = Make<SoundPlayUI>([&](SoundPlayUI& made) {
    made.target = click;
    made.object().Add<Button>().SetInteractable(false);
  });
  sound.OnClick();
  EXPECT_EQ(Audio::TakePlayed(), Ids{});
  sound.passCheckEnabled = true;
  // The press adds no sound of its own; the one id in the list comes from the click.
  sound.OnPress(true);
  sound.OnClick();
  EXPECT_EQ(Audio::TakePlayed(), Ids{click.itemId});
}

TEST_F(Sound, AChangeSoundsOnlyForTheWantedValueAndNotForTheFirst) {
  auto& sound = Make<SoundPlayUI>([&](SoundPlayUI& made) {
    made.target = click;
    made.trigger = SoundPlayUI::Trigger::OnChange;
    made.checkChangedValue = true;
    made.object().Add<Toggle>();
    made.object().Add<TweenLabelCounter>().SetEnabled(false);
  });
  auto& toggle = *sound.object().Get<Toggle>();
  // The first value makes no sound although it is the wanted one, and false is not wanted. Only
  // the later return to true is heard.
  for (const bool value : {true, false}) {
    toggle.SetValue(value);
    Wait(0.2);
  }
  EXPECT_EQ(Audio::TakePlayed(), Ids{});
  toggle.SetValue(true);
  Wait(0.2);
  EXPECT_EQ(Audio::TakePlayed(), Ids{click.itemId});

  // Counts from 0 to 500 in one second. It is silent at 0.9 seconds and heard by 1.2, so the end
  // of the count is the wanted value here.
  TweenLabelCounter::Begin(sound.object(), 1, 0, 500);
  Wait(0.9);
  EXPECT_EQ(Audio::TakePlayed(), Ids{});
  Wait(0.3);
  EXPECT_EQ(Audio::TakePlayed(), Ids{click.itemId});
}

TEST_F(Sound, AnEventTableListensOnlyWhenAllItsKeysAreSound) {
  // "lose" has the wrong case and "0" is a number instead of a name. The error quotes the bad key.
  for (const char* secondKey : {"lose", "0"}) {
    Make<SoundPlayEvent<Cue>>([&](auto& made) {
      made.items = {{"Win", click}, {secondKey, click}};
    });
    EXPECT_TRUE(TookError(std::string("'") + secondKey + "'"));
  }
  auto& player = Make<SoundPlayEvent<Cue>>([&](auto& made) { made.items = {{"Lose", click}}; });
  // The two refused tables still exist and hold a good "Win" entry. Nothing is played for it, so
  // one bad key keeps the whole table from listening.
  EventBus::Dispatch(Cue::Win);
  EventBus::Dispatch(Cue::Lose);
  player.object().DestroyNow();
  Wait(1);
  EventBus::Dispatch(Cue::Lose);
  EXPECT_EQ(Audio::TakePlayed(), Ids{click.itemId});
}

TEST_F(Sound, AMusicPlayerStartsByItselfAndChangesPieceByKeyAtOnce) {
  Make<SoundPlayBgm<Cue>>([&](auto& made) {
    made.items = {{"Win", title}, {"Lose", league}};
    made.autoPlay = true;
    // Index 1 is league, so asking for Lose afterwards doesn't start it again.
    made.autoPlayTargetIndex = 1;
    made.fadeOut = 2;
  });
  SoundPlayBgm<Cue>& player = *SoundPlayBgm<Cue>::instance();
  player.Play(Cue::Lose);
  player.Play(Cue::Win);
  EXPECT_EQ(Audio::TakePlayed(), (Ids{league.itemId, title.itemId}));
  EXPECT_FALSE(SoundUtil::IsPlaying(league.itemId));
  // The new piece is heard at once and the old one has stopped, despite the fade of 2 seconds.
  EXPECT_GT(Audio::HeardVolume(title.itemId), 0);

  // With nothing to replace it, the piece takes the whole fade.
  SoundUtil::SetUseBGM(false);
  // League may not start now, but title still fades out: it plays at 1.5 seconds and has ended by
  // 2.5.
  player.Play(Cue::Lose);
  Wait(1.5);
  EXPECT_TRUE(SoundUtil::IsPlaying(title.itemId));
  Wait(1);
  EXPECT_FALSE(SoundUtil::IsPlaying(title.itemId));
  EXPECT_EQ(Audio::TakePlayed(), Ids{});
}

TEST_F(Sound, DuckingRestoresTheVolumeAndNeverUndoesAMute) {
  Audio::SetCategoryVolume("BGM", 0.8f);
  auto& ducker = Make<SoundVolumeChanger>([&](auto& made) { made.target = title; });
  EXPECT_EQ(Audio::CategoryVolume("BGM"), 0.3f);
  ducker.SetEnabled(false);
  EXPECT_EQ(Audio::CategoryVolume("BGM"), 0.8f);
  // A muted category stays at 0: enabling must not raise it to the ducked 0.3, nor disabling bring
  // back the 0.8 from before.
  Audio::SetCategoryVolume("BGM", 0);
  for (const bool enabled : {true, false}) {
    ducker.SetEnabled(enabled);
    EXPECT_EQ(Audio::CategoryVolume("BGM"), 0);
  }
}

}  // namespace
}  // namespace Jorvu
