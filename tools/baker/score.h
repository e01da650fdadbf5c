#pragma once

#include <map>
#include <string>
#include <vector>

#include "baker/source.h"

namespace baker {

// How a note sounds. Times are in seconds and pitches in semitones.
struct Instrument {
  // The strength of each harmonic from the fundamental up; noise has none.
  std::vector<double> harmonics{1};
  double tone = 20000;  // Hz above which the sound is dulled.

  double attack = 0.005, decay = 0.1, sustain = 1, release = 0.05;
  double bend = 0, bendTime = 0.01;
  double vibratoDepth = 0, vibratoRate = 0, vibratoDelay = 0;
};

// Pitches count semitones, with 69 for the A of 440 Hz. The pitch slides from `pitch` to
// `endPitch` over the note's length; the release comes after that.
struct Note {
  double start = 0, seconds = 0;
  int pitch = 0, endPitch = 0;
};

struct Track {
  Instrument instrument;
  double gain = 1;
  std::vector<Note> notes;
};

// One effect or tune, with its phrases written out and its steps turned into seconds.
struct Score {
  std::vector<Track> tracks;
  double loopSeconds = 0;  // 0 for a sound that plays once.
  double echoDelay = 0, echoGain = 0;
};

// Reads the language that assets/sounds/README.md describes, and gives the scores by id. An
// instrument may be used in any of the files.
std::map<std::string, Score> ParseScores(const std::vector<std::vector<SourceLine>>& files);

// The same for every .score file of a folder.
std::map<std::string, Score> ReadScores(const Path& folder);

}  // namespace baker
