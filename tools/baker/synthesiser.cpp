/*
 * Turns scores into 16-bit mono samples and writes them as WAV files. Synthesise adds the notes of
 * every track into one float buffer that grows as needed, lets the echo lengthen it, sets the
 * level and rounds to integers. The order matters: the echo precedes the folding of a loop, so
 * that its tail is folded too, and levelling follows everything that adds sound, so that the peak
 * limit holds at the conversion.
 */
#include "baker/synthesiser.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <tuple>

namespace baker {
namespace {

using Samples = std::vector<float>;

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kHighestHarmonicHz = 16000;
constexpr int kCycleLength = 2048;

// In decibels from full scale. They leave room for music and several effects at once.
constexpr double kEffectLoudness = -17;
constexpr double kMusicLoudness = -19;
constexpr double kHighestPeak = -2;
constexpr double kSilence = -66;

// About as long as the ear takes to judge how loud a short sound is.
constexpr double kMomentSeconds = 0.1;

size_t SampleCount(double seconds) { return std::lround(seconds * kSampleRate); }
double Frequency(double pitch) { return 440 * std::exp2((pitch - 69) / 12); }
double Amplitude(double decibels) { return std::pow(10, decibels / 20); }

// Moves its output a fixed share of the way to each input. Tuning keeps the output, so the cutoff
// can change between samples without a click.
class LowPass {
 public:
  explicit LowPass(double hertz) { Tune(hertz); }

  void Tune(double hertz) { share_ = 1 - std::exp(-kTurn * hertz / kSampleRate); }
  double operator()(double input) { return output_ += share_ * (input - output_); }

 private:
  double share_ = 0;
  double output_ = 0;
};

// A pitched wave, summed from only those harmonics that cannot alias at the note's top pitch.
class Tone {
 public:
  // The extra entry repeats the start of the cycle, so that Next can read index + 1 without
  // wrapping.
  Tone(const Instrument& instrument, double topHertz) : cycle_(kCycleLength + 1) {
    for (size_t n = 1; n <= instrument.harmonics.size(); ++n) {
      const double hertz = n * topHertz;
      // With a top of 3000 Hz the fifth harmonic, at 15000, is the last one kept. The first is
      // exempt, however high the note.
      if (n > 1 && hertz > kHighestHarmonicHz) break;
      const double strength =
          instrument.harmonics[n - 1] / std::sqrt(1 + std::pow(hertz / instrument.tone, 4));
      for (int i = 0; i <= kCycleLength; ++i) {
        cycle_[i] += strength * std::sin(kTurn * n * i / kCycleLength);
      }
    }
  }

  double Next(double hertz) {
    const int index = static_cast<int>(phase_);
    const double value = std::lerp(cycle_[index], cycle_[index + 1], phase_ - index);
    // The phase counts table entries: 440 Hz moves it by about 20.4 a sample. It carries over when
    // the pitch changes, so slides stay smooth.
    phase_ = std::fmod(phase_ + hertz * kCycleLength / kSampleRate, kCycleLength);
    return value;
  }

 private:
  std::vector<double> cycle_;
  double phase_ = 0;
};

// A broad band of noise around the note's pitch, about as strong at every pitch.
class Noise {
 public:
  explicit Noise(const Instrument& instrument) : tone_(instrument.tone), hiss_(instrument.tone) {}

  double Next(double hertz) {
    above_.Tune(hertz * 1.5);
    below_.Tune(hertz / 1.5);
    const double white = 2.0 * random_() / std::minstd_rand::max() - 1;
    const double low = above_(white);
    // The band, from about 293 to 660 Hz for a note of 440, narrows as the pitch falls and lets
    // less noise through, which the root makes up for.
    return hiss_(tone_(low - below_(low))) * std::sqrt(kSampleRate / hertz);
  }

 private:
  std::minstd_rand random_;
  LowPass above_{0}, below_{0};
  LowPass tone_, hiss_;  // One alone falls off too gently to take the edge off.
};

// Rises in a straight line, then decays towards the sustain level, while the release scales both.
// Halfway through the release `left` is 0.5 and its square 0.25. Attack, decay and release are
// divisors, so they must be above zero.
double Envelope(const Instrument& instrument, double time, double noteSeconds) {
  const double rise = std::min(time / instrument.attack, 1.0);
  const double fall = std::exp(-std::max(time - instrument.attack, 0.0) / instrument.decay);
  const double left = std::clamp(1 - (time - noteSeconds) / instrument.release, 0.0, 1.0);
  return rise * std::lerp(instrument.sustain, 1.0, fall) * left * left;
}

// The slide stops at endPitch, where the release stays, while the bend starts at full size and
// dies away. The vibrato's sine starts from zero after its delay, so it sets in without a leap.
double PitchAt(const Instrument& instrument, const Note& note, double time) {
  const double slide = (note.endPitch - note.pitch) * std::min(time / note.seconds, 1.0);
  const double bend = instrument.bend * std::exp(-time / instrument.bendTime);
  const double vibratoTime = std::max(time - instrument.vibratoDelay, 0.0);
  const double vibrato =
      instrument.vibratoDepth * std::sin(kTurn * instrument.vibratoRate * vibratoTime);
  return note.pitch + slide + bend + vibrato;
}

template <typename Oscillator>
Samples Shape(Oscillator oscillator, const Instrument& instrument, const Note& note) {
  Samples samples(SampleCount(note.seconds + instrument.release));
  for (size_t i = 0; i < samples.size(); ++i) {
    const double time = static_cast<double>(i) / kSampleRate;
    samples[i] = oscillator.Next(Frequency(PitchAt(instrument, note, time))) *
                 Envelope(instrument, time, note.seconds);
  }
  return samples;
}

Samples PlayNote(const Instrument& instrument, const Note& note) {
  if (instrument.harmonics.empty()) return Shape(Noise(instrument), instrument, note);
  // An upper bound for PitchAt, which Tone needs to choose its harmonics: a slide from 60 to 67
  // with a bend of 2 and a vibrato of 0.5 gives 69.5.
  const double top = std::max(note.pitch, note.endPitch) + std::max(instrument.bend, 0.0) +
                     instrument.vibratoDepth;
  return Shape(Tone(instrument, Frequency(top)), instrument, note);
}

void AddTrack(const Track& track, Samples& mix) {
  // A tune is a few notes played many times over.
  std::map<std::tuple<int, int, size_t>, Samples> played;
  for (const Note& note : track.notes) {
    Samples& samples = played[{note.pitch, note.endPitch, SampleCount(note.seconds)}];
    if (samples.empty()) samples = PlayNote(track.instrument, note);
    const size_t start = SampleCount(note.start);
    mix.resize(std::max(mix.size(), start + samples.size()));
    for (size_t i = 0; i < samples.size(); ++i) mix[start + i] += track.gain * samples[i];
  }
}

// Each repeat is duller than the last, and has no bass to muddy the beat.
void AddEcho(double delaySeconds, double gain, Samples& mix) {
  const size_t delay = SampleCount(delaySeconds);
  // Counts the passes until the echo sinks to the silence level: 11 for a gain of 0.5. The gain
  // must be below 1.
  const int repeats = static_cast<int>(std::ceil(std::log(Amplitude(kSilence)) / std::log(gain)));
  mix.resize(mix.size() + delay * repeats);
  LowPass dull(3500), bass(350);
  for (size_t i = delay; i < mix.size(); ++i) {
    // This sample may already hold echo, so each pass is filtered and weakened again. That needs
    // the walk from front to back.
    const double heard = dull(mix[i - delay]);
    mix[i] += gain * (heard - bass(heard));
  }
}

void WrapAround(size_t length, Samples& mix) {
  // The remainder also folds a tail longer than the loop: with a length of 4, sample 9 lands on 1.
  for (size_t i = length; i < mix.size(); ++i) mix[i % length] += mix[i];
  mix.resize(length);
}

// The level of the loudest `window` samples in a row. As for the ear, deep bass counts for less
// and treble for more.
double Loudness(const Samples& mix, size_t window) {
  LowPass rumble(60), body(1500);
  std::vector<double> energy(mix.size());
  double sum = 0, most = 0;
  for (size_t i = 0; i < mix.size(); ++i) {
    const double heard = mix[i] - rumble(mix[i]) + 0.7 * (mix[i] - body(mix[i]));
    energy[i] = heard * heard;
    // The newest sample enters the sum and the one that leaves the window drops out. A sound
    // shorter than the window counts as quieter, since the division below is still by the whole
    // window.
    sum += energy[i] - (i >= window ? energy[i - window] : 0);
    most = std::max(most, sum);
  }
  return std::sqrt(most / window);
}

void Normalise(double decibels, size_t window, Samples& mix) {
  float peak = 0;
  for (const float sample : mix) peak = std::max(peak, std::abs(sample));
  if (peak == 0) return;
  // The smaller gain wins: at a loudness of 0.05 an effect asks for about 2.83, but a peak of 0.5
  // allows only 1.59.
  const double gain =
      std::min(Amplitude(decibels) / Loudness(mix, window), Amplitude(kHighestPeak) / peak);
  for (float& sample : mix) sample *= gain;
}

void TrimSilence(Samples& mix) {
  const double silence = Amplitude(kSilence);
  while (!mix.empty() && std::abs(mix.back()) < silence) mix.pop_back();
  // Ends the sound at zero, and keeps even a silent one from being empty.
  mix.push_back(0);
}

std::string WaveFile(const std::vector<int16_t>& samples) {
  std::string bytes;
  // Writes the lowest byte first, as WAV requires: 44100 becomes 44 AC 00 00 in hex.
  const auto put = [&bytes](size_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> 8 * i);
  };
  const size_t dataSize = samples.size() * 2;
  bytes += "RIFF";
  put(36 + dataSize, 4);
  bytes += "WAVEfmt ";
  put(16, 4);  // The size of the fields up to "data".
  put(1, 2);   // Uncompressed.
  put(1, 2);   // Mono.
  put(kSampleRate, 4);
  put(kSampleRate * 2, 4);  // Bytes a second.
  put(2, 2);                // Bytes a sample.
  put(16, 2);               // Bits a sample.
  bytes += "data";
  put(dataSize, 4);
  for (const int16_t sample : samples) put(static_cast<uint16_t>(sample), 2);
  return bytes;
}

}  // namespace

std::vector<int16_t> Synthesise(const Score& score) {
  Samples mix;
  for (const Track& track : score.tracks) AddTrack(track, mix);
  if (score.echoGain > 0) AddEcho(score.echoDelay, score.echoGain, mix);
  if (score.loopSeconds > 0) {
    WrapAround(SampleCount(score.loopSeconds), mix);
    Normalise(kMusicLoudness, mix.size(), mix);
  } else {
    Normalise(kEffectLoudness, SampleCount(kMomentSeconds), mix);
    TrimSilence(mix);
  }
  std::vector<int16_t> samples(mix.size());
  std::transform(mix.begin(), mix.end(), samples.begin(), [](float sample) {
    return static_cast<int16_t>(std::lround(sample * INT16_MAX));
  });
  return samples;
}

void BakeSounds(const Path& sources, const Path& build) {
  const Path folder = build / "assets" / "audio";
  // Otherwise a sound whose score is gone would linger in the build.
  std::filesystem::remove_all(folder);
  for (const auto& [id, score] : ReadScores(sources / "sounds")) {
    WriteFile(folder / (id + ".wav"), WaveFile(Synthesise(score)));
  }
}

}  // namespace baker
