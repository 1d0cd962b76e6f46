#pragma once
// The threads that large arrays are computed on: started once and kept, as many as the cores
// this process may run on (its CPU affinity) unless the user chose fewer. The work is cut into
// small chunks that the threads take as they free up, so a core that is busy with something
// else takes fewer. The calling thread works too, and between its chunks looks for a pending
// Ctrl+C, so that a long call can be interrupted.
#include <atomic>
#include <cstddef>
#include <functional>

namespace lumivar::python {

// How many threads a large array is split between: the user's choice, else the cores of the
// process's CPU affinity.
int ThreadCount();
// 0 returns to the cores of the affinity.
void SetThreadCount(int count);

// Runs chunk(begin, end) over [0, count) in chunks of `chunkSize`, on up to `threads` threads
// (the caller's included). Stops taking chunks once `stop` is set (by a chunk, or by a pending
// signal) and returns after every chunk taken has ended. `interrupted()` is called between
// the caller's chunks, at most every few tens of milliseconds, and sets `stop` when it returns
// true. An exception from a chunk sets `stop` and is rethrown here. A worker that cannot be
// started leaves the work to those that could (at least the caller).
void RunChunks(std::ptrdiff_t count, std::ptrdiff_t chunkSize, int threads,
               const std::function<void(std::ptrdiff_t, std::ptrdiff_t)>& chunk,
               std::atomic<bool>& stop, const std::function<bool()>& interrupted);

// For tests: stops the workers, and makes starting new ones fail as the system does when it
// is out of threads (true) or not (false).
void RestartWorkers(bool failToStart);
// The workers running now.
int WorkerCount();

}  // namespace lumivar::python
