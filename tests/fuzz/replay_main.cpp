// A short run of one fuzz target that needs no libFuzzer: its seeds, and the same few thousand
// mutations of them every time.
//
//   fuzz_replay TARGET SEEDS_FOLDER

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/assets/asset_files.h"
#include "engine/base/random.h"
#include "fuzz_targets.h"

namespace {

constexpr int kMutations = 4000;

std::vector<std::string> ReadSeeds(const char* folder) {
  std::vector<std::string> seeds;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    seeds.push_back(engine::ReadFile(entry.path()).value());
  }
  // The order of a directory listing is unspecified. Sorting by content gives each seed the same
  // index wherever the program runs, and the mutations depend on that index.
  std::sort(seeds.begin(), seeds.end());
  return seeds;
}

// Applies one to four edits to a copy of a random seed. The list must not be empty, since a limit
// of zero would divide by zero. Donors come from the untouched seeds, so no edit reads from the
// string it is changing.
std::string Mutation(const std::vector<std::string>& seeds, engine::Rng& rng) {
  const auto below = [&](size_t limit) { return rng.Next() % limit; };
  std::string input = seeds[below(seeds.size())];
  for (size_t edits = 1 + below(4); edits > 0; --edits) {
    // The position may be the very end, which each of these string calls accepts: there a
    // replacement appends and an erasure does nothing.
    const size_t at = below(input.size() + 1);
    const std::string& donor = seeds[below(seeds.size())];
    const size_t from = below(donor.size() + 1);
    const size_t length = 1 + below(12);
    const auto byte = static_cast<char>(below(256));
    switch (below(6)) {
      case 0: input.replace(at, 1, 1, byte); break;
      case 1: input.replace(at, 1, donor, from, 1); break;
      case 2: input.insert(at, donor, from, length); break;
      // Runs of one byte, from 2 long up to 288 for length 12. When from is the donor's end, the
      // byte read is the string's terminating zero.
      case 3: input.insert(at, length * length * 2, donor[from]); break;
      case 4: input.erase(at, length); break;
      default: input.resize(at);
    }
  }
  return input;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> seeds =
      argc == 3 ? ReadSeeds(argv[2]) : std::vector<std::string>();
  if (seeds.empty()) {
    fmt::print(stderr, "Usage: fuzz_replay TARGET SEEDS_FOLDER\n");
    return 2;
  }
  const FuzzTarget target(argv[1]);
  // The fixed seed makes the run repeatable, so a failing input turns up again at the same step.
  engine::Rng rng(1);
  // The seeds run unchanged first, so 10 of them make 4010 runs in all.
  for (size_t i = 0; i < seeds.size() + kMutations; ++i) {
    const std::string input = i < seeds.size() ? seeds[i] : Mutation(seeds, rng);
    // Without a string's spare room, so that the sanitizer sees a read past the end.
    const std::vector<char> bytes(input.begin(), input.end());
    try {
      target.Run({bytes.data(), bytes.size()});
    } catch (const std::exception& error) {
      fmt::print(stderr, "{}\nThe input, in hexadecimal: {:02x}\n", error.what(),
                 fmt::join(std::vector<uint8_t>(input.begin(), input.end()), ""));
      return 1;
    }
  }
}
