/*
 * Checks sounds from score text to samples. Parse tests compare note times, pitches and messages,
 * while synthesis tests measure the samples: Level gives the loudness of a stretch, LoudestMoment
 * its peak over short windows and LevelAt the strength of one frequency. All three report decibels
 * relative to the largest 16-bit sample. The last test applies these measures to every score in
 * the asset sources, with separate demands for loops and for sounds that end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <span>

#include "baker/synthesiser.h"
#include "error_of.h"

namespace baker {
namespace {

using Samples = std::span<const int16_t>;

// `body` starts on line 2 of the file "s".
Score Parse(const std::string& body) {
  // The instrument sits in a source of its own, so it does not shift the line numbers of "s".
  return ParseScores({ParseSource("s", "sound test\n" + body),
                      ParseSource("band", "instrument beep\nwave pulse 0.25")})
      .at("test");
}

double Decibels(double amplitude) { return 20 * std::log10(amplitude / INT16_MAX); }

// The divisor is given apart from the samples: a stretch shorter than count is measured as if
// silence filled it up.
double Level(Samples samples, size_t count) {
  double sum = 0;
  for (const double sample : samples) sum += sample * sample;
  return Decibels(std::sqrt(sum / count));
}

// The level of the loudest tenth of a second.
double LoudestMoment(Samples samples) {
  constexpr size_t kMoment = kSampleRate / 10;
  double loudest = -200;
  // Windows overlap, each starting a tenth of its length after the last, so a peak is not split
  // between two of them. Near the end they run short, and dividing by kMoment keeps a brief
  // remnant from counting as loud.
  for (size_t at = 0; at < samples.size(); at += kMoment / 10) {
    const size_t count = std::min(kMoment, samples.size() - at);
    loudest = std::max(loudest, Level(samples.subspan(at, count), kMoment));
  }
  return loudest;
}

double LevelAt(Samples samples, double hertz) {
  constexpr double kTurn = 2 * std::numbers::pi;
  std::complex<double> sum;
  for (size_t i = 0; i < samples.size(); ++i) {
    // The window fades both ends to keep strong neighbouring frequencies from leaking in. Its mean
    // is 1, so a sine of amplitude A sums to about A / 2 per sample, and the factor 2 below
    // restores A.
    const double window = 1 - std::cos(kTurn * i / samples.size());
    sum += window * samples[i] * std::polar(1.0, kTurn * hertz * i / kSampleRate);
  }
  return Decibels(2 * std::abs(sum) / samples.size());
}

TEST(Score, PhrasesChordsAndSlidesBecomeTimedNotes) {
  const Score score = Parse(
      "tempo 30\nphrase pick: 2 r\nx:2\n"
      "track beep 1 -12: pick(C4+Eb4)*2 A4>F#5:8 |");
  std::vector<std::array<double, 4>> notes;
  for (const Note& note : score.tracks.at(0).notes) {
    notes.push_back({note.start, note.seconds, double(note.pitch), double(note.endPitch)});
  }
  // A step lasts 0.5 s here. The phrase plays the chord's second note, a rest, then the whole
  // chord for two steps, which makes 2 s, and is played twice. The track lowers everything by 12:
  // C4 goes from 60 to 48, and the slide runs from 69 - 12 = 57 to 78 - 12 = 66.
  const std::vector<std::array<double, 4>> expected = {
      {0, 0.5, 51, 51}, {1, 1, 48, 48}, {1, 1, 51, 51}, {2, 0.5, 51, 51},
      {3, 1, 48, 48},   {3, 1, 51, 51}, {4, 4, 57, 66}};
  EXPECT_EQ(notes, expected);
}

TEST(Score, MistakesNameTheirLine) {
  // A phrase is only checked against its chord when played, yet the message names the phrase's
  // line: a two-note chord has no note 3.
  const std::pair<std::string, std::string> cases[] = {
      {"track tuba 1: C4", "s:2: unknown instrument 'tuba'"},
      {"track beep 1 C4", "s:2: expected a colon before the notes"},
      {"track beep 1: C4\nH4", "s:3: 'H4' is neither a note nor a phrase"},
      {"phrase p: 3\ntrack beep 1: p(C4+E4)", "s:2: '3' is neither a note nor a phrase"},
      {"track beep 1: C4:15 |", "s:2: the bar is -1 steps out"},
      {"loop 2\ntrack beep 1: C4:16", "s:3: the track has 16 steps, the loop 32"},
      {"phrase p: p\ntrack beep 1: p", "s:2: phrase 'p' plays itself"},
      {"tempo fast", "s:2: expected a number from 30 to 400, not 'fast'"},
      {"track beep 1: C4\nsound ../x", "s:3: an id is made of letters, digits and underscores"},
      {"track beep 1: C4\nsound test\ntrack beep 1: C4", "s:3: sound 'test' is defined twice"},
  };
  for (const auto& test : cases) EXPECT_EQ(ErrorOf([&] { Parse(test.first); }), test.second);
}

TEST(Synthesiser, AHighPulseIsInTuneAndDoesNotAlias) {
  const auto samples = Synthesise(Parse("step 1\ntrack beep 1: A7"));
  const double fundamental = LevelAt(samples, 3520);
  EXPECT_GT(fundamental, LevelAt(samples, 3530) + 30);
  // An ideal pulse with a quarter duty has its second harmonic about 3 dB below the fundamental; a
  // square wave would have none.
  EXPECT_GT(LevelAt(samples, 2 * 3520), fundamental - 10);
  // Where the seventh harmonic would fold back to.
  EXPECT_LT(LevelAt(samples, kSampleRate - 7 * 3520), fundamental - 70);
}

TEST(Synthesiser, TheEndOfALoopRingsOnAtItsStart) {
  const auto samples = Synthesise(Parse("tempo 120\nloop 1\ntrack beep 1: r:12 A4:4"));
  EXPECT_EQ(samples.size(), 2u * kSampleRate);
  // The loop opens with twelve steps of rest, so sound there can only be the tail of the final
  // note.
  EXPECT_GT(Level(Samples(samples).first(400), 400), Level(Samples(samples).last(400), 400) - 4);
}

TEST(Sounds, AreEvenlyLoudAndNeitherClipNorClick) {
  int tunes = 0;
  for (const auto& [id, score] : ReadScores(Path(ASSET_SOURCES) / "sounds")) {
    SCOPED_TRACE(id);
    const std::vector<int16_t> samples = Synthesise(score);
    // Synthesis must not depend on state left by an earlier run.
    EXPECT_TRUE(samples == Synthesise(score));
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    EXPECT_LT(Decibels(std::max<int>(-*low, *high)), -1);

    if (score.loopSeconds == 0) {
      EXPECT_NEAR(LoudestMoment(samples), -18.5, 2.5);
      EXPECT_EQ(samples.front(), 0);
      // A sound that stops has to begin at zero and fade out, or its edges would click.
      EXPECT_LT(Level(Samples(samples).last(50), 50), -50);
      continue;
    }
    ++tunes;
    EXPECT_GE(samples.size(), 20u * kSampleRate);
    EXPECT_NEAR(Level(samples, samples.size()), -19.5, 1);
    // A click would be a sharper bend in the wave than any in the 2 ms around the seam.
    const auto bendAt = [&samples](size_t i) {
      const size_t size = samples.size();
      // The second difference, with indexes wrapped past the end as a loop plays them. Only i - 1
      // is not wrapped, so i must be at least 1.
      return std::abs(samples[i - 1] - 2 * samples[i % size] + samples[(i + 1) % size]);
    };
    int sharpest = 0;
    for (size_t i = 2; i < 45; ++i) {
      sharpest = std::max({sharpest, bendAt(samples.size() - i), bendAt(i)});
    }
    // These are the two bends that span the seam, between the last sample and the first.
    EXPECT_LE(std::max(bendAt(samples.size() - 1), bendAt(samples.size())), sharpest);
  }
  // Makes sure the loop checks above really ran.
  EXPECT_EQ(tunes, 3);
}

}  // namespace
}  // namespace baker
