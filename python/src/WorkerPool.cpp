#include "WorkerPool.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace lumivar::python {

namespace {

// How often the calling thread looks for Ctrl+C between its chunks.
constexpr auto SignalCheckInterval = std::chrono::milliseconds(20);

std::atomic<int> chosenThreads{0};  // 0: the cores of the affinity

int AffinityCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

struct Job {
  std::ptrdiff_t Count = 0;
  std::ptrdiff_t ChunkSize = 1;
  const std::function<void(std::ptrdiff_t, std::ptrdiff_t)>* Chunk = nullptr;
  std::atomic<bool>* Stop = nullptr;
  std::atomic<std::ptrdiff_t> Next{0};
  int Wanted = 0;  // workers that may join
  int Joined = 0;  // under the pool's mutex
  int Active = 0;  // under the pool's mutex
  std::mutex ErrorGuard;
  std::exception_ptr Error;

  // Takes chunks until none is left or the job stops; `between` runs before each chunk.
  template <typename Between>
  void Work(Between between) {
    while (!*Stop && between()) {
      const std::ptrdiff_t begin = Next.fetch_add(ChunkSize);
      if (begin >= Count) return;
      try {
        (*Chunk)(begin, std::min(begin + ChunkSize, Count));
      } catch (...) {
        std::lock_guard<std::mutex> lock(ErrorGuard);
        if (!Error) Error = std::current_exception();
        *Stop = true;
      }
    }
  }
};

class Pool {
 public:
  // Runs the job on the caller and up to `helpers` workers. One job at a time uses the
  // workers: a caller that finds them busy (another Python thread's call) works alone.
  void Run(Job& job, int helpers, const std::function<bool()>& interrupted) {
    std::unique_lock<std::mutex> busy(runGuard_, std::try_to_lock);
    if (busy.owns_lock() && helpers > 0) {
      std::unique_lock<std::mutex> lock(mutex_);
      Grow(helpers);
      job.Wanted = std::min<int>(helpers, static_cast<int>(threads_.size()));
      job_ = job.Wanted > 0 ? &job : nullptr;
      ++generation_;
      lock.unlock();
      wake_.notify_all();
    }
    auto lastCheck = std::chrono::steady_clock::now();
    job.Work([&] {
      const auto now = std::chrono::steady_clock::now();
      if (now - lastCheck < SignalCheckInterval) return true;
      lastCheck = now;
      if (interrupted()) *job.Stop = true;
      return !*job.Stop;
    });
    if (!busy.owns_lock()) return;
    std::unique_lock<std::mutex> lock(mutex_);
    job_ = nullptr;  // no late joiners
    done_.wait(lock, [&] { return job.Active == 0; });
  }

  void Restart(bool failToStart) {
    std::lock_guard<std::mutex> busy(runGuard_);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
    std::lock_guard<std::mutex> lock(mutex_);
    threads_.clear();
    quit_ = false;
    failToStart_ = failToStart;
  }

  int Size() {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(threads_.size());
  }

 private:
  // Starts workers up to `wanted`; where the system refuses a thread, the work is left to
  // those there are.
  void Grow(int wanted) {
    while (static_cast<int>(threads_.size()) < wanted) {
      try {
        if (failToStart_)
          throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        threads_.emplace_back([this] { Serve(); });
      } catch (const std::system_error&) {
        return;
      }
    }
  }

  void Serve() {
    std::uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] {
        return quit_ || (job_ && generation_ != seen && job_->Joined < job_->Wanted);
      });
      if (quit_) return;
      seen = generation_;
      Job& job = *job_;
      ++job.Joined;
      ++job.Active;
      lock.unlock();
      job.Work([] { return true; });
      lock.lock();
      if (--job.Active == 0) done_.notify_all();
    }
  }

  std::mutex runGuard_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::vector<std::thread> threads_;
  Job* job_ = nullptr;
  std::uint64_t generation_ = 0;
  bool quit_ = false;
  bool failToStart_ = false;
};

// Never destroyed: workers still waiting when the process ends are simply gone with it. A
// child made by fork() has none of its parent's threads, so it starts a pool of its own.
Pool* pool = nullptr;
std::once_flag poolOnce;

Pool& ThePool() {
  std::call_once(poolOnce, [] {
    pool = new Pool;
    pthread_atfork(nullptr, nullptr, [] { pool = new Pool; });
  });
  return *pool;
}

}  // namespace

int ThreadCount() {
  const int chosen = chosenThreads;
  return chosen > 0 ? chosen : AffinityCores();
}

void SetThreadCount(int count) {
  if (count < 0) throw std::invalid_argument("the number of threads must not be negative");
  chosenThreads = count;
}

void RunChunks(std::ptrdiff_t count, std::ptrdiff_t chunkSize, int threads,
               const std::function<void(std::ptrdiff_t, std::ptrdiff_t)>& chunk,
               std::atomic<bool>& stop, const std::function<bool()>& interrupted) {
  Job job;
  job.Count = count;
  job.ChunkSize = std::max<std::ptrdiff_t>(chunkSize, 1);
  job.Chunk = &chunk;
  job.Stop = &stop;
  const std::ptrdiff_t chunks = (count + job.ChunkSize - 1) / job.ChunkSize;
  const int helpers = static_cast<int>(std::min<std::ptrdiff_t>(threads, chunks)) - 1;
  ThePool().Run(job, helpers, interrupted);
  if (job.Error) std::rethrow_exception(job.Error);
}

void RestartWorkers(bool failToStart) { ThePool().Restart(failToStart); }

int WorkerCount() { return ThePool().Size(); }

}  // namespace lumivar::python
