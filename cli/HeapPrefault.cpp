#include "cli/HeapPrefault.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace lumivar {

namespace {

#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23;  // Linux 5.14
#endif

// What one point of a job keeps without the window's views: three or four extended values and
// its line of the file, with room to spare.
constexpr std::size_t BytesPerPoint = 160;
// Below this the page faults cost less than the request.
constexpr std::size_t SmallestPrefault = 256 * 1024;
constexpr long LargestCount = 100000;

}  // namespace

std::size_t ExpectedHeapBytes(const std::vector<std::string>& args) {
  long points = 0;
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] != "--points" && args[i] != "--irradiance-points") continue;
    const long count = std::strtol(args[i + 1].c_str(), nullptr, 10);
    points = std::max(points, std::min(count, LargestCount));
  }
  const std::size_t bytes = static_cast<std::size_t>(points) * BytesPerPoint;
  return bytes < SmallestPrefault ? 0 : bytes;
}

void PrefaultHeap(std::size_t bytes) {
  if (bytes == 0) return;
  // Large blocks from the heap rather than from mappings of their own, which would be fresh
  // pages again, and the heap not given back when they are freed.
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(std::min<std::size_t>(bytes * 4, 1 << 30)));
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(std::min<std::size_t>(bytes * 4, 1 << 30)));
  void* block = std::malloc(bytes);
  if (!block) return;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = (reinterpret_cast<std::uintptr_t>(block) + page - 1) / page * page;
  const auto end = (reinterpret_cast<std::uintptr_t>(block) + bytes) / page * page;
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
  std::free(block);
}

}  // namespace lumivar
