/*
 * Tests audio at four levels: the packaged catalogue against its clips, the parsing of wave
 * headers, the bookkeeping of what is playing, and the real mixer. Most tests look only at the
 * books through Audio's static calls, with a small catalogue put in place of the packaged one. The
 * device tests restart the engine with SDL writing its output to a file, and judge sound or
 * silence by the bytes that arrive there.
 */
#include "engine/audio/audio.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "engine/assets/asset_files.h"
#include "engine/audio/audio_catalogue.h"
#include "engine/audio/audio_source.h"
#include "engine/base/time.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using Names = std::vector<std::string>;

using PackagedAudioTest = EngineTest;

TEST_F(PackagedAudioTest, EveryItemHasAClipAndEveryClipAnItem) {
  Names listed;
  for (const std::string& category : Audio::CategoryNames()) {
    for (const std::string& id : Audio::ItemIds(category)) {
      Audio::Preload(id);
      // A packaged item is expected to carry the name of its clip, so the id alone gives the file.
      listed.push_back("audio/" + id + ".wav");
    }
  }
  const Names clips = AssetFiles::List("audio", ".wav");
  // With an empty list the loop below would pass without checking anything.
  EXPECT_FALSE(clips.empty());
  for (const std::string& clip : clips) {
    // Exactly one: 0 is a clip that no item uses, 2 an item listed twice.
    EXPECT_EQ(std::count(listed.begin(), listed.end(), clip), 1) << clip;
  }
}

TEST_F(PackagedAudioTest, DamagedSettingsAreReportedAndLeaveTheGameSilent) {
  // The single item has no fields at all, and that is enough to drop the whole catalogue, its
  // category included.
  OverrideAsset("settings/AudioItems.json", R"({"categories": [{"name": "SFX", "items": [{}]}]})");
  EXPECT_EQ(Audio::CategoryNames(), Names{});
  EXPECT_TRUE(TookError("AudioItems.json"));
}

// The header of a wave file as the baker writes it, with one field changed at a time.
TEST(WaveSecondsTest, ALengthComesOnlyFromAHeaderThatAgreesWithItself) {
  // Builds the 44 bytes of a PCM header and then overwrites size bytes at offset at; with size 0
  // it stays intact. The fields agree: 22050 frames of 4 bytes are 88200 bytes a second, and
  // 441000 bytes of data last 5 seconds.
  const auto header = [](size_t at = 0, uint32_t value = 0, int size = 0) {
    std::string bytes = "RIFF....WAVEfmt ";
    const auto put = [&bytes](uint32_t number, int bytesLong) {
      // Wave files store numbers with the lowest byte first.
      for (int i = 0; i < bytesLong; ++i) bytes += static_cast<char>(number >> 8 * i);
    };
    put(16, 4);
    put(1, 2);
    put(2, 2);
    put(22050, 4);
    put(88200, 4);
    put(4, 2);
    put(16, 2);
    bytes += "data";
    put(441000, 4);
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(value >> 8 * i);
    return bytes;
  };
  EXPECT_EQ(WaveSeconds(header()), 5);
  // The data size is unsigned; read as signed, this one would be -1 and give a negative length.
  EXPECT_EQ(WaveSeconds(header(40, 0xffffffff, 4)), static_cast<float>(0xffffffff / 88200.0));
  // One byte short of a whole header.
  EXPECT_EQ(WaveSeconds(header().substr(0, 43)), 0);
  // Each entry breaks one tie between the fields. At offset 24, for instance, a rate of 44100 no
  // longer fits 88200 bytes a second with 4-byte frames. The last entry damages the mark before
  // the data size.
  const struct {
    size_t at;
    uint32_t value;
    int size;
  } disagreements[] = {{16, 18, 4}, {20, 3, 2},  {22, 0, 2}, {24, 44100, 4}, {28, 1, 4},
                       {32, 2, 2},  {34, 12, 2}, {24, 0, 4}, {36, 0, 1}};
  for (const auto& field : disagreements) {
    EXPECT_EQ(WaveSeconds(header(field.at, field.value, field.size)), 0) << field.at;
  }
  // All three rates at 0 agree, but tell no length.
  std::string silent = header(24, 0, 4);
  // With the byte rate at 0 as well, the header is consistent again, and the length would be a
  // division by zero.
  silent.replace(28, 4, 4, '\0');
  EXPECT_EQ(WaveSeconds(silent), 0);
}

class AudioTest : public EngineTest {
 protected:
  // Replaces the catalogue before a test first uses Audio. Fanfares may overlap because their
  // minInterval is 0, while coins must be 0.1 seconds apart. The item lost names no clip, so its
  // id is looked up as a file that does not exist.
  AudioTest() {
    // The fanfare lasts between two and four seconds.
    OverrideAsset("settings/AudioItems.json", R"({"categories": [
      {"name": "SFX", "items": [
        {"id": "coin", "clip": "SFX_Coin_Collect", "minInterval": 0.1},
        {"id": "fanfare", "clip": "SFX_Match_Win", "volume": 0.5, "minInterval": 0},
        {"id": "lost"}]},
      {"name": "BGM", "volume": 0.5, "items": [
        {"id": "title", "clip": "BGM_Title"}, {"id": "race", "clip": "BGM_League"}]}]})");
  }
};

TEST_F(AudioTest, AnEffectLastsAsLongAsItsClipInUnscaledTime) {
  // Game time stands still, yet the effect has to run out.
  Time::SetTimeScale(0);
  Audio::Play("fanfare");
  Wait(2);
  EXPECT_TRUE(Audio::IsPlaying("fanfare"));
  Wait(2);
  EXPECT_FALSE(Audio::IsPlaying("fanfare"));
}

TEST_F(AudioTest, ABurstOfOneEffectSoundsOnce) {
  for (int i = 0; i < 20; ++i) Audio::Play("coin");
  // Still within 0.1 seconds of the first coin, so this one is dropped as well; the one after the
  // next wait is late enough. TakePlayed empties its list, so the second check sees just the new
  // coin.
  Wait(0.05);
  Audio::Play("coin");
  EXPECT_EQ(Audio::TakePlayed(), Names{"coin"});
  Wait(0.1);
  Audio::Play("coin");
  EXPECT_EQ(Audio::TakePlayed(), Names{"coin"});
}

TEST_F(AudioTest, ANewEffectGetsAChannelWhenAllAreBusyButNeverTheMusics) {
  Audio::PlayMusic("title");
  // More fanfares than there are channels. The coin must take a channel from one of them and not
  // from the music, though that has been playing longest.
  for (int i = 0; i < 100; ++i) Audio::Play("fanfare");
  Audio::Play("coin");
  Audio::Stop("fanfare");
  EXPECT_FALSE(Audio::IsPlaying("fanfare"));
  EXPECT_TRUE(Audio::IsPlaying("coin"));
  EXPECT_EQ(Audio::currentMusic(), "title");
}

TEST_F(AudioTest, VolumesAndFadesMultiply) {
  Audio::Play("fanfare", 0.8f);
  Audio::PlayMusic("title");
  // Changes sounds already playing: 0.5 for the item, 0.8 for the call and 0.5 for the category
  // make 0.2.
  Audio::SetCategoryVolume("SFX", 0.5f);
  EXPECT_FLOAT_EQ(Audio::HeardVolume("fanfare"), 0.2f);
  EXPECT_FLOAT_EQ(Audio::HeardVolume("title"), 0.5f);

  Audio::Stop("fanfare", 1);
  Wait(0.5);
  EXPECT_NEAR(Audio::HeardVolume("fanfare"), 0.1f, 0.01f);
  // The fade is over after 1.05 seconds. The clip lasts more than 2, so it is the fade that ended
  // it.
  Wait(0.55);
  EXPECT_FALSE(Audio::IsPlaying("fanfare"));
}

TEST_F(AudioTest, MusicLoopsAndANewTuneCutsAFadeOutShort) {
  Audio::PlayMusic("race");
  Audio::PlayMusic("title");
  Wait(60);
  EXPECT_EQ(Audio::currentMusic(), "title");
  EXPECT_FALSE(Audio::IsPlaying("race"));

  Audio::StopMusic(1);
  // Music that is fading out no longer counts as current, though it is still heard.
  EXPECT_EQ(Audio::currentMusic(), std::nullopt);
  Wait(0.5);
  EXPECT_NEAR(Audio::HeardVolume("title"), 0.25f, 0.02f);
  // Starts at volume 1 with a fade-in of one second, so half a second later it is heard at half of
  // the category's 0.5.
  Audio::PlayMusic("race", 1, 1);
  EXPECT_EQ(Audio::currentMusic(), "race");
  EXPECT_FALSE(Audio::IsPlaying("title"));
  Wait(0.5);
  EXPECT_NEAR(Audio::HeardVolume("race"), 0.25f, 0.02f);
}

TEST_F(AudioTest, PauseHoldsOnlyWhatWasPlaying) {
  Audio::Play("fanfare");
  Audio::PlayMusic("title");
  Audio::PauseAll();
  // Started after the pause, so it is not held by it.
  Audio::Play("coin");
  EXPECT_EQ(Audio::HeardVolume("coin"), 1);
  // Longer than the whole fanfare, which must still be there to go on after the resume.
  Wait(5);
  EXPECT_EQ(Audio::HeardVolume("fanfare") + Audio::HeardVolume("title"), 0);
  Audio::ResumeAll();
  EXPECT_EQ(Audio::HeardVolume("fanfare"), 0.5f);
  EXPECT_EQ(Audio::HeardVolume("title"), 0.5f);
}

TEST_F(AudioTest, UnknownNamesAndMissingClipsAreErrorsThatChangeNothing) {
  Audio::PlayMusic("title");
  Audio::PlayMusic("anthem");
  EXPECT_TRUE(TookError("anthem"));
  Audio::SetCategoryVolume("Voices", 1);
  EXPECT_TRUE(TookError("Voices"));
  Audio::Play("lost");
  EXPECT_TRUE(TookError("lost.wav"));
  // Neither failed call was recorded as played, and the music was not interrupted.
  EXPECT_EQ(Audio::TakePlayed(), Names{"title"});
  EXPECT_EQ(Audio::currentMusic(), "title");
}

TEST_F(AudioTest, ASourcePlaysWhenCreatedUnlessToldNotTo) {
  // Both sources are set up inside the callback, before creation is complete, so playOnCreate is
  // already false when it is looked at.
  NewObject("bells", [](SceneObject& object) {
    object.Add<AudioSource>().itemId = "coin";
    AudioSource& quiet = object.Add<AudioSource>();
    quiet.itemId = "fanfare";
    quiet.playOnCreate = false;
  });
  EXPECT_EQ(Audio::TakePlayed(), Names{"coin"});
}

// Runs the real mixer, on the SDL driver that writes what it would play to a file.
class AudioDeviceTest : public AudioTest {
 protected:
  // Quits first, while the folder of the recording still exists, then clears the variables so that
  // later tests in this process do not pick up the driver.
  ~AudioDeviceTest() override {
    Quit();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
  }

  // SDL reads these variables when it opens its audio, so they must be set before the restart.
  void StartWithDriver(const char* driver) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    config.headless = false;
    Restart();
  }

  // Waits, in real time, for fresh output that is sound or that is silence.
  bool Hears(bool sound) {
    constexpr size_t kStretch = 8192;
    // Two more stretches must arrive and only the last is judged, because the first may still hold
    // sound mixed before the change under test.
    const size_t before = ReadFile(recording).value_or("").size();
    return WaitUntil([&] {
      usleep(15'000);
      const std::string bytes = ReadFile(recording).value_or("");
      if (bytes.size() < before + 2 * kStretch) return false;
      // Silence is written as zero bytes, so one other byte in the last stretch counts as sound.
      return (bytes.find_first_not_of('\0', bytes.size() - kStretch) != bytes.npos) == sound;
    });
  }

  const std::string recording = dataFolder.path() + "/output.raw";
};

TEST_F(AudioDeviceTest, TheDeviceOpensLateAndFollowsTheBooks) {
  StartWithDriver("disk");
  Audio::PlayMusic("title");
  Step();
  // No file yet after the first step: the device is not opened along with the music's entry in the
  // books.
  EXPECT_FALSE(ReadFile(recording));
  EXPECT_TRUE(Hears(true));
  Audio::PauseAll();
  EXPECT_TRUE(Hears(false));
  Audio::ResumeAll();
  EXPECT_TRUE(Hears(true));
  Audio::SetCategoryVolume("BGM", 0);
  EXPECT_TRUE(Hears(false));
  Audio::StopMusic();
  // Raising the volume again must not bring back music that was stopped meanwhile.
  Audio::SetCategoryVolume("BGM", 1);
  EXPECT_TRUE(Hears(false));
  Audio::Play("fanfare");
  EXPECT_TRUE(Hears(true));
}

TEST_F(AudioDeviceTest, WithoutADeviceTheGameGoesOnInSilence) {
  // SDL finds no driver of this name, so no device opens, and the books must go on without one.
  StartWithDriver("none such");
  Audio::PlayMusic("title");
  Wait(1);
  EXPECT_EQ(Audio::currentMusic(), "title");
}

}  // namespace
}  // namespace engine
