/*
 * Turns score files into lists of timed notes. ParseScores cuts the files into instruments and
 * sounds and reads all the instruments first, so that a sound may use one from a later file. A
 * SoundReader then handles one sound: it reads the settings, stores phrases as they come, and
 * plays each track at once by walking its words and going into the phrases it meets. The place in
 * a track is counted in steps, and Seconds turns it into time with the swing added.
 */
#include "baker/score.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>

namespace baker {
namespace {

constexpr int kStepsPerBeat = 4;
constexpr int kStepsPerBar = 16;
constexpr int kHarmonics = 48;
// A track may go eight phrases deep, and a ninth fails. This depth is all that stops a phrase that
// plays itself.
constexpr int kDeepestPhrase = 8;
constexpr double kLongestSeconds = 300;

using Lines = std::span<const SourceLine>;
using Chord = std::vector<int>;
using Instruments = std::map<std::string, Instrument>;

double Number(std::string_view text, double min, double max, const SourceLine& line) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto parsed = std::from_chars(text.data(), end, value);
  // Being a negation, the range test also fails for nan, which from_chars accepts. The pointer
  // check refuses left-over text such as the x in 2x.
  if (parsed.ec != std::errc() || parsed.ptr != end || !(value >= min && value <= max)) {
    line.Fail(fmt::format("expected a number from {} to {}, not '{}'", min, max, text));
  }
  return value;
}

double Number(const SourceLine& line, size_t index, double min, double max) {
  return Number(line.Word(index), min, max, line);
}

// Takes the last `mark` and what follows it off `text`, and returns what followed.
std::optional<std::string_view> CutSuffix(std::string_view& text, char mark) {
  // With '+', C4+E4+G4 gives G4 and leaves C4+E4 in `text`. Without the mark, `text` stays as it
  // is.
  const size_t at = text.rfind(mark);
  if (at == text.npos) return std::nullopt;
  const std::string_view suffix = text.substr(at + 1);
  text = text.substr(0, at);
  return suffix;
}

// Cuts before every line that starts with one of two keywords.
std::vector<Lines> Sections(Lines lines, std::string_view first, std::string_view second) {
  std::vector<Lines> sections;
  while (!lines.empty()) {
    // The search skips the first line, so a section is never empty and the loop moves on. Lines
    // before the first keyword form a section of their own.
    const auto next = std::find_if(lines.begin() + 1, lines.end(), [&](const SourceLine& line) {
      return line.keyword() == first || line.keyword() == second;
    });
    sections.push_back(lines.first(next - lines.begin()));
    lines = lines.subspan(sections.back().size());
  }
  return sections;
}

std::vector<double> ParseWave(const SourceLine& line) {
  const std::string& shape = line.Word(1);
  std::vector<double> harmonics;
  if (shape == "sine") {
    harmonics = {1};
  } else if (shape == "triangle") {
    for (int n = 1; n <= kHarmonics; ++n) {
      // The sine runs 1, 0, -1, 0, so the strengths are about 1, 0, -1/9, 0, 1/25.
      harmonics.push_back(std::sin(n * std::numbers::pi / 2) / (n * n));
    }
  } else if (shape == "pulse") {
    const double duty = Number(line, 2, 0.05, 0.5);
    for (int n = 1; n <= kHarmonics; ++n) {
      harmonics.push_back(std::sin(n * std::numbers::pi * duty) / n);
    }
  } else if (shape == "partials") {
    harmonics = {Number(line, 2, 0, 1)};
    for (size_t i = 3; i < line.words.size(); ++i) harmonics.push_back(Number(line, i, 0, 1));
  } else if (shape != "noise") {
    line.Fail(fmt::format("unknown wave '{}'", shape));
  }
  return harmonics;
}

Instrument ParseInstrument(Lines settings) {
  Instrument instrument;
  for (const SourceLine& line : settings) {
    if (line.keyword() == "wave") {
      instrument.harmonics = ParseWave(line);
    } else if (line.keyword() == "tone") {
      instrument.tone = Number(line, 1, 100, 20000);
    } else if (line.keyword() == "envelope") {
      instrument.attack = Number(line, 1, 0.001, 5);
      instrument.decay = Number(line, 2, 0.001, 5);
      instrument.sustain = Number(line, 3, 0, 1);
      instrument.release = Number(line, 4, 0.001, 5);
    } else if (line.keyword() == "bend") {
      instrument.bend = Number(line, 1, -24, 24);
      instrument.bendTime = Number(line, 2, 0.001, 5);
    } else if (line.keyword() == "vibrato") {
      instrument.vibratoDepth = Number(line, 1, 0, 12);
      instrument.vibratoRate = Number(line, 2, 0, 100);
      instrument.vibratoDelay = Number(line, 3, 0, 5);
    } else {
      line.Fail(fmt::format("an instrument has no '{}'", line.keyword()));
    }
  }
  return instrument;
}

// One pitch: a note's name such as F#4, or the number of a note in the phrase's chord.
int ParsePitch(std::string_view text, const Chord& given, const SourceLine& line) {
  // Digits count the chord's notes from 1. With three notes, 3 is the last and 4 falls through to
  // the failure below, as does any digit when no chord is given.
  if (text.size() == 1 && text[0] >= '1' && text[0] - '0' <= std::ssize(given)) {
    return given[text[0] - '1'];
  }
  const bool sharp = text.size() == 3 && text[1] == '#';
  const bool flat = text.size() == 3 && text[1] == 'b';
  if ((text.size() != 2 && !sharp && !flat) || text[0] < 'A' || text[0] > 'G' ||
      text.back() < '0' || text.back() > '8') {
    line.Fail(fmt::format("'{}' is neither a note nor a phrase", text));
  }
  // The spaces stand for the black keys, so a letter's place in the string is its semitone above
  // C: F is at 5. The range check above ensures that it is found.
  const int letter = static_cast<int>(std::string_view("C D EF G A B").find(text[0]));
  // A4 is 12 * 5 + 9 = 69, and F#4 is 12 * 5 + 5 + 1 = 66.
  return 12 * (text.back() - '0' + 1) + letter + sharp - flat;
}

Chord ParseChord(std::string_view text, const Chord& given, const SourceLine& line) {
  if (text == "x" && !given.empty()) return given;
  Chord chord;
  while (const auto last = CutSuffix(text, '+')) chord.push_back(ParsePitch(*last, given, line));
  chord.push_back(ParsePitch(text, given, line));
  // The notes were cut off from the back. Their written order matters: digits count along it, and
  // a slide is measured from the first.
  std::reverse(chord.begin(), chord.end());
  return chord;
}

// Turns the lines of one `sound` into its score.
class SoundReader {
 public:
  explicit SoundReader(const Instruments& instruments) : instruments_(instruments) {}

  Score Read(Lines lines) {
    const std::vector<Lines> sections = Sections(lines, "phrase", "track");
    for (const SourceLine& line : sections.front().subspan(1)) ReadSetting(line);
    // Worked out after all the settings, so those may come in any order.
    score_.loopSeconds = Seconds(loopSteps_);
    score_.echoDelay = echoSteps_ * stepSeconds_;

    // A track plays as soon as it is read, so a phrase must stand above the first track that uses
    // it. Phrases may name each other in any order.
    for (const Lines section : std::span(sections).subspan(1)) {
      const auto [header, notes] = SplitAtColon(section);
      if (header.keyword() == "track") {
        ReadTrack(header, notes);
      } else if (!phrases_.emplace(header.Word(1), notes).second) {
        header.Fail(fmt::format("phrase '{}' is defined twice", header.Word(1)));
      }
    }
    if (score_.tracks.empty()) lines.front().Fail("a sound needs a track");
    return std::move(score_);
  }

 private:
  using Passage = std::vector<SourceLine>;

  static std::pair<SourceLine, Passage> SplitAtColon(Lines section) {
    SourceLine header = section.front();
    const auto last = std::find_if(header.words.begin(), header.words.end(),
                                   [](const std::string& word) { return word.ends_with(':'); });
    if (last == header.words.end()) header.Fail("expected a colon before the notes");
    Passage notes(section.begin(), section.end());
    // For `track lead 0.5: C4 D4` the first line of notes keeps C4 and D4. With nothing after the
    // colon it has no words left, so keyword() must not be called on it.
    notes.front().words.assign(last + 1, header.words.end());
    last->pop_back();
    header.words.erase(last + 1, header.words.end());
    return {header, notes};
  }

  void ReadSetting(const SourceLine& line) {
    if (line.keyword() == "step") {
      stepSeconds_ = Number(line, 1, 0.005, 2);
    } else if (line.keyword() == "tempo") {
      // At 120 beats a minute, a step is 60 / 120 / 4 = 0.125 seconds.
      stepSeconds_ = 60 / Number(line, 1, 30, 400) / kStepsPerBeat;
    } else if (line.keyword() == "swing") {
      swing_ = Number(line, 1, 0, 0.5);
    } else if (line.keyword() == "loop") {
      loopSteps_ = line.Int(1, 1, 128) * kStepsPerBar;
    } else if (line.keyword() == "echo") {
      echoSteps_ = Number(line, 1, 0.5, kStepsPerBar);
      score_.echoGain = Number(line, 2, 0, 0.6);
    } else {
      line.Fail(fmt::format("a sound has no '{}'", line.keyword()));
    }
  }

  void ReadTrack(const SourceLine& header, const Passage& notes) {
    const auto instrument = instruments_.find(header.Word(1));
    if (instrument == instruments_.end()) {
      header.Fail(fmt::format("unknown instrument '{}'", header.Word(1)));
    }
    header.ExpectEnd(4);
    // Pushed before playing, because PlayNote adds to the last track.
    score_.tracks.push_back({instrument->second, Number(header, 2, 0.01, 4), {}});
    shift_ = header.words.size() > 3 ? header.Int(3, -24, 24) : 0;
    position_ = 0;
    PlayPassage(notes, {}, 0);
    if (score_.tracks.back().notes.empty()) header.Fail("a track needs a note");
    // Lengths such as 0.1 do not add up exactly, hence the tolerance. Without a loop, tracks may
    // differ in length.
    if (loopSteps_ > 0 && std::abs(position_ - loopSteps_) > 1e-6) {
      header.Fail(fmt::format("the track has {} steps, the loop {}", position_, loopSteps_));
    }
  }

  void PlayPassage(const Passage& passage, const Chord& given, int depth) {
    for (const SourceLine& line : passage) {
      for (std::string_view word : line.words) {
        // CutSuffix shortens `word` itself, so C4:2*3 plays C4:2 three times.
        const int count =
            static_cast<int>(Number(CutSuffix(word, '*').value_or("1"), 1, 999, line));
        for (int i = 0; i < count; ++i) PlayWord(word, given, depth, line);
      }
    }
  }

  void PlayWord(std::string_view word, const Chord& given, int depth, const SourceLine& line) {
    if (word == "|") {
      // A bar line takes no time. The miss is to the nearest bar, counted from the track's start
      // even inside a phrase: 15 steps give -1 and 18 give +2.
      const double miss = std::remainder(position_, kStepsPerBar);
      if (std::abs(miss) > 1e-6) line.Fail(fmt::format("the bar is {:+} steps out", miss));
      return;
    }
    // In riff(A3+C4) the name is riff and the chord is A3+C4. A word that names no phrase is tried
    // as a note, so a phrase called A4 hides that note.
    const size_t bracket = word.ends_with(')') ? word.find('(') : word.npos;
    const auto phrase = phrases_.find(std::string(word.substr(0, bracket)));
    if (phrase == phrases_.end()) return PlayNote(word, given, line);

    if (depth == kDeepestPhrase) line.Fail(fmt::format("phrase '{}' plays itself", phrase->first));
    // Without brackets the phrase inherits the caller's chord. Digits within them refer to that
    // chord, not to the new one.
    const Chord chord =
        bracket == word.npos
            ? given
            : ParseChord(word.substr(bracket + 1, word.size() - bracket - 2), given, line);
    PlayPassage(phrase->second, chord, depth + 1);
  }

  void PlayNote(std::string_view word, const Chord& given, const SourceLine& line) {
    // Taken before position_ moves on. The length is the difference of two swung times, so swing
    // changes lengths as well as starts.
    const double start = Seconds(position_);
    position_ += Number(CutSuffix(word, ':').value_or("1"), 0.1, 9999, line);
    // A note or rest lasts at least 0.1 steps, so nested repeats of them end here instead of
    // filling memory.
    if (Seconds(position_) > kLongestSeconds) line.Fail("the sound is too long");
    if (word == "r") return;

    const auto target = CutSuffix(word, '>');
    const Chord chord = ParseChord(word, given, line);
    // The slide is measured from the first note and shared by the whole chord: C4+E4>D4 moves both
    // notes up by 2, E4 to F#4.
    const int slide = target ? ParsePitch(*target, given, line) - chord.front() : 0;
    for (const int pitch : chord) {
      score_.tracks.back().notes.push_back(
          {start, Seconds(position_) - start, pitch + shift_, pitch + shift_ + slide});
    }
  }

  // Swing holds back the middle of every beat, and leaves the beats themselves in place.
  double Seconds(double steps) const {
    // With a swing of 0.5, steps 1, 2, 3 and 4 fall at 1.5, 3, 3.5 and 4. A swing above 1 would
    // make time run backwards late in the beat; ReadSetting stops at 0.5.
    return (steps + swing_ * std::abs(std::remainder(steps, kStepsPerBeat))) * stepSeconds_;
  }

  const Instruments& instruments_;
  std::map<std::string, Passage> phrases_;
  Score score_;
  double stepSeconds_ = 0.125;
  double swing_ = 0;
  double echoSteps_ = 0;
  int loopSteps_ = 0;

  // Of the track being read.
  double position_ = 0;
  int shift_ = 0;
};

}  // namespace

std::map<std::string, Score> ParseScores(const std::vector<std::vector<SourceLine>>& files) {
  Instruments instruments;
  std::vector<Lines> sounds;
  for (const std::vector<SourceLine>& file : files) {
    for (const Lines section : Sections(file, "instrument", "sound")) {
      const SourceLine& header = section.front();
      if (header.keyword() == "sound") {
        sounds.push_back(section);
      } else if (header.keyword() != "instrument") {
        header.Fail("expected 'instrument' or 'sound'");
      } else if (!instruments.emplace(header.Word(1), ParseInstrument(section.subspan(1))).second) {
        header.Fail(fmt::format("instrument '{}' is defined twice", header.Word(1)));
      }
    }
  }

  std::map<std::string, Score> scores;
  for (const Lines sound : sounds) {
    const SourceLine& header = sound.front();
    const std::string& id = header.Word(1);
    // The id becomes a file's name.
    if (!std::all_of(id.begin(), id.end(), [](uint8_t c) { return std::isalnum(c) || c == '_'; })) {
      header.Fail("an id is made of letters, digits and underscores");
    }
    // A new reader each time, because phrases and settings belong to one sound.
    if (!scores.emplace(id, SoundReader(instruments).Read(sound)).second) {
      header.Fail(fmt::format("sound '{}' is defined twice", id));
    }
  }
  return scores;
}

std::map<std::string, Score> ReadScores(const Path& folder) {
  std::vector<std::vector<SourceLine>> files;
  for (const Path& file : ListFiles(folder, ".score")) files.push_back(ReadSource(file));
  return ParseScores(files);
}

}  // namespace baker
