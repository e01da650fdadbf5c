// Times the readers of outside bytes whose cost could grow faster than their input: a cloud
// snapshot of many entries, and the codecs that turn long texts into big numbers. Each runs on one,
// ten and a hundred times a base size, and the report gives each time as a ratio to the one-times
// run: a reader in n log n stays near 10 and 100 (a little above), a quadratic one near 100 and
// 10,000. The codec that makes all the data one number is quadratic, and so refuses more than
// 1 KB; it is timed up to that. Then the worst pictures that a file can be, each decoded or
// refused, with its time and peak memory as ratios to those of a plain picture.
//
//   bench_readers [--benchmark_filter=REGEX]

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <malloc.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/codecs/any_radix.h"
#include "engine/loop/engine.h"
#include "engine/render/texture.h"
#include "picture_samples/picture_samples.h"
#include "services/snapshot/data_snapshot.h"
#include "storage/convert/convert_util.h"

namespace {

using namespace Jorvu;
using BaseEncoding::BaseBigN;
using BaseEncoding::Bytes;

constexpr int kScales[] = {1, 10, 100};

// Many entries, a few of them under keys that came before, as a damaged or hostile save may have.
std::string SnapshotText(int entries) {
  std::string text = "_CLOUDDATA_REVISION:2:1:MQ,,|_CLOUDDATA_TIMESTAMP:2:1:MA,,";
  for (int i = 0; i < entries; ++i) {
    text += fmt::format("|key{}:2:1:{}", i % 97 == 0 ? i / 2 : i, ConvertUtil::StringToBase64("7"));
  }
  return ConvertUtil::StringToBase64(text);
}

void ParseSnapshot(benchmark::State& state) {
  const std::string text = SnapshotText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    DataSnapshot snapshot;
    benchmark::DoNotOptimize(snapshot.Parse(text));
  }
}

Bytes Data(size_t size) {
  Bytes bytes(size);
  uint32_t state = 12345;
  for (uint8_t& byte : bytes)
    byte = static_cast<uint8_t>((state = state * 1103515245 + 12345) >> 16);
  return bytes;
}

// The codec of long blocks that the fuzz target uses, and the one that makes all the data one
// number.
const BaseBigN& LongBlocks() {
  static const BaseBigN codec(BaseEncoding::StringGenerator::LettersAndDigits, 256);
  return codec;
}
const BaseBigN& OneNumber() {
  static const BaseBigN codec(BaseEncoding::StringGenerator::GetAlphabet(94), 64, {}, false, false,
                              true);
  return codec;
}

template <const BaseBigN& (*codec)()>
void Encode(benchmark::State& state) {
  const Bytes data = Data(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(codec().Encode(data));
}

template <const BaseBigN& (*codec)()>
void Decode(benchmark::State& state) {
  const std::string text = codec().Encode(Data(static_cast<size_t>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(codec().Decode(text));
}

void Register(const char* name, void (*run)(benchmark::State&), int base) {
  benchmark::internal::Benchmark* timed = benchmark::RegisterBenchmark(name, run);
  for (const int scale : kScales) timed->Arg(int64_t{base} * scale);
  timed->Unit(benchmark::kMillisecond)->MinTime(0.2);
}

// Adds each run's ratio to the first run of its name.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const std::string name = run.run_name.function_name;
      const double seconds = run.GetAdjustedRealTime();
      const auto [first, added] = firsts.try_emplace(name, seconds);
      if (!added) {
        fmt::print("  {:<28} {:>8.1f} times the first size\n", run.benchmark_name(),
                   seconds / first->second);
      }
    }
  }

 private:
  std::map<std::string, double> firsts;
};

// Pictures.

struct PictureCase {
  std::string name;
  std::string bytes;
};

// A picture with as many colours as a drawing, so that it compresses as a real one does.
std::string PlainPng(int width, int height) {
  engine::Texture picture(width, height);
  for (int y = 0; y < height; ++y) {
    uint32_t* row = picture.Row(y);
    for (int x = 0; x < width; ++x) {
      row[x] = 0xff000000u | static_cast<uint32_t>(x / 8 * 0x10305 + y / 8 * 0x30501) % 0xffffff;
    }
  }
  return picture.EncodePng();
}

std::vector<PictureCase> PictureCases() {
  using namespace picture_samples;
  return {{"plain PNG, 512 x 512", PlainPng(512, 512)},
          {"PNG near the limit, 4096 x 4095", PlainPng(4096, 4095)},
          {"JPEG with a decoy frame, 16384 x 16384 hidden", DecoyJpeg(16384, 16384)},
          {"progressive JPEG of 10,000 one-byte scans", ManyScanJpeg(4096, 4096, 10'000)},
          {"progressive JPEG of 90,000 one-byte scans", ManyScanJpeg(4096, 4096, 90'000)},
          {"progressive JPEG of 10,000 refining scans", RefiningScanJpeg(4096, 4096, 10'000)}};
}

// The kernel's high-water mark of the process's memory, which clear_refs sets back to what it
// holds now.
double HighWaterBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) * 1024;
  }
  return 0;
}

struct Cost {
  double seconds, peakBytes;
};

// The peak memory of the first decode, and the quickest of a few runs, each as long as a tenth of
// a second at least. A decode that takes half a second is timed once: it is what the old decoders
// did with the hostile files.
Cost CostOfDecode(const std::string& bytes) {
  using Clock = std::chrono::steady_clock;
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
  const double before = HighWaterBytes();
  const Clock::time_point start = Clock::now();
  benchmark::DoNotOptimize(engine::Texture::Decode(bytes));
  Cost cost{std::chrono::duration<double>(Clock::now() - start).count(), HighWaterBytes() - before};
  if (cost.seconds >= 0.5) return cost;
  for (int run = 0; run < 3; ++run) {
    int decodes = 0;
    const Clock::time_point from = Clock::now();
    std::chrono::duration<double> spent{};
    for (; spent.count() < 0.1; spent = Clock::now() - from, ++decodes) {
      benchmark::DoNotOptimize(engine::Texture::Decode(bytes));
    }
    cost.seconds = std::min(cost.seconds, spent.count() / decodes);
  }
  return cost;
}

void ReportPictures() {
  fmt::print("\n{:<48} {:>7} {:>10} {:>9} {:>9} {:>8}\n", "picture", "KB", "ms", "x plain",
             "peak MB", "x plain");
  std::optional<Cost> plain;
  for (const auto& [name, bytes] : PictureCases()) {
    const bool decodes = engine::Texture::Decode(bytes).has_value();
    const Cost cost = CostOfDecode(bytes);
    if (!plain) plain = cost;
    fmt::print("{:<48} {:>7.1f} {:>10.4f} {:>9.4f} {:>9.1f} {:>8.2f}  {}\n", name,
               bytes.size() / 1024.0, cost.seconds * 1000, cost.seconds / plain->seconds,
               cost.peakBytes / (1 << 20), cost.peakBytes / plain->peakBytes,
               decodes ? "decoded" : "refused");
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder =
      (std::filesystem::temp_directory_path() / fmt::format("bench_readers_{}", getpid())).string();
  {
    const engine::Engine run({.dataFolder = folder});
    Register("snapshot_parse/entries", ParseSnapshot, 2000);
    Register("long_blocks_encode/bytes", Encode<LongBlocks>, 1000);
    Register("long_blocks_decode/bytes", Decode<LongBlocks>, 1000);
    // Quadratic, within the most that it takes.
    Register("one_number_encode/bytes", Encode<OneNumber>, 10);
    Register("one_number_decode/bytes", Decode<OneNumber>, 10);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    ReportPictures();
  }
  std::filesystem::remove_all(folder);
}
