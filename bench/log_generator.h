#ifndef TOVRIN_BENCH_LOG_GENERATOR_H_
#define TOVRIN_BENCH_LOG_GENERATOR_H_

#include <cstdint>
#include <string>

namespace tovrin::bench {

// Writes a log of `records` contact records, as the Log command writes them, to `path`. Calls,
// grids, bands, modes and signals are drawn at random (a fixed seed, so every run times the same
// file) from pools of the sizes a big contest log shows: 100,000 calls, 3,240 grids, the six
// bands, six modes; the times run on through the day. None of the calls begins with "Z", which
// leaves those free for the contacts the benchmark logs.
void GenerateLog(const std::string& path, std::int64_t records);

}  // namespace tovrin::bench

#endif  // TOVRIN_BENCH_LOG_GENERATOR_H_
