#pragma once
// lumivar-cli's memory, made ready in one step: a job of many points touches a few megabytes
// of fresh heap, and on a virtual machine each first touch of a page (a page fault) can cost
// tens of microseconds, more than the calculation of the whole job. One request to the system
// populates the pages the job will use, and the allocator is told to keep them.
#include <cstddef>
#include <string>
#include <vector>

namespace lumivar {

// The heap a job of `args` will use: a few hundred bytes per point of the largest count named
// (--points, --irradiance-points), and nothing for a small job.
std::size_t ExpectedHeapBytes(const std::vector<std::string>& args);

// Grows the heap by `bytes` in one step, populated, and keeps large blocks in it. Does nothing
// where the system cannot populate memory in advance.
void PrefaultHeap(std::size_t bytes);

}  // namespace lumivar
