#ifndef TOVRIN_BENCH_LOG_GENERATOR_H_
#define TOVRIN_BENCH_LOG_GENERATOR_H_

#include <cstdint>
#include <string>

namespace tovrin::bench {

// Writes a log of `records` contact records, as the Log command writes them, to `path`: calls
// from a pool that repeats every 100,003 records, grids, bands and modes cycling independently.
void GenerateLog(const std::string& path, std::int64_t records);

}  // namespace tovrin::bench

#endif  // TOVRIN_BENCH_LOG_GENERATOR_H_
