#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

// How both benchmark programs measure, and report to tools/bench/report.py: one "name value" a
// line.
namespace bench {

inline void Report(const char* name, double value) {
  std::printf("%s %.6f\n", name, value);
  std::fflush(stdout);
}

inline double Now(clockid_t clock = CLOCK_MONOTONIC) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

inline double ResidentMegabytes() {
  long pages = 0;
  if (std::FILE* file = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(file, "%*d %ld", &pages) != 1) pages = 0;
    std::fclose(file);
  }
  return static_cast<double>(pages * sysconf(_SC_PAGESIZE)) / (1 << 20);
}

inline double Percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  return values.at(static_cast<size_t>(share * static_cast<double>(values.size() - 1)));
}

// The cost of a stretch of frames, from its construction on.
class Stretch {
 public:
  void AddFrame(double seconds) { frames.push_back(seconds); }
  size_t size() const { return frames.size(); }

  // The figures are named after the stretch, as in "pause_cpu_percent", when it has a name.
  void Finish(const std::string& name = "") const {
    const std::string prefix = name.empty() ? "" : name + "_";
    Report((prefix + "frame_ms").c_str(), 1000 * Percentile(frames, 0.5));
    Report((prefix + "slow_frame_ms").c_str(), 1000 * Percentile(frames, 0.999));
    Report((prefix + "cpu_percent").c_str(),
           100 * (Now(CLOCK_PROCESS_CPUTIME_ID) - cpuStart) / (Now() - start));
  }

 private:
  double start = Now();
  double cpuStart = Now(CLOCK_PROCESS_CPUTIME_ID);
  std::vector<double> frames;
};

}  // namespace bench
