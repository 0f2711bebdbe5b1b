#include "platform/audio/decode_pool.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <iterator>
#include <system_error>

namespace platform::audio {

namespace {
// The cores this process may run on (fewer than the machine's under a cpuset or taskset).
std::size_t usableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
    return static_cast<std::size_t>(CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}
}  // namespace

DecodePool& DecodePool::shared() {
  static DecodePool pool(usableCores());
  // A child process has none of the pool's threads: it starts its own, and runs what was
  // queued when it forked (a test's child, say, that decodes).
  static const bool forks = [] {
    pthread_atfork([] { pool.forkPrepare(); }, [] { pool.forkParent(); }, [] { pool.forkChild(); });
    return true;
  }();
  (void)forks;
  return pool;
}

void DecodePool::forkPrepare() { m_.lock(); }

void DecodePool::forkParent() { m_.unlock(); }

void DecodePool::forkChild() {
  // The threads are the parent's: never joined here, their objects kept unjoined for good.
  static auto* const parents = new std::vector<std::thread>;
  parents->insert(parents->end(), std::make_move_iterator(threads_.begin()), std::make_move_iterator(threads_.end()));
  threads_.clear();
  running_ = 0;
  // The parent's threads were waiting on it: a fresh one, which no one waits on.
  sem_init(&ready_, 0, static_cast<unsigned>(jobs_.size()));
  m_.unlock();
  std::size_t queued = jobs_.size();
  while (queued-- > 0 && threads_.size() < maxThreads_) {
    try {
      threads_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
      break;
    }
  }
}

DecodePool::DecodePool(std::size_t threads) : maxThreads_(std::max<std::size_t>(1, threads)) {
  sem_init(&ready_, 0, 0);
}

DecodePool::~DecodePool() {
  std::size_t threads = 0;
  {
    std::lock_guard lk(m_);
    stopping_ = true;
    threads = threads_.size();
  }
  for (std::size_t i = 0; i < threads; ++i) sem_post(&ready_);  // one more for each: it finds nothing and ends
  for (std::thread& t : threads_) t.join();
  sem_destroy(&ready_);
}

// A semaphore rather than a condition variable: glibc's signal may wait for the waiters it woke
// before to have run, which at a busy moment kept the threads that hand jobs over waiting for
// milliseconds. POSIX's rather than the standard library's, which spins on sched_yield before
// sleeping: hundreds of system calls a bank on idle threads.
void DecodePool::run(std::function<void()> job) {
  std::unique_lock lk(m_);
  if (jobs_.size() + running_ >= threads_.size() && threads_.size() < maxThreads_) {
    try {
      threads_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {  // no more threads: those there are do the work
    }
  }
  if (threads_.empty()) {  // not one could start: the job runs here rather than never
    lk.unlock();
    try {
      job();
    } catch (...) {
    }
    return;
  }
  jobs_.push_back(std::move(job));
  lk.unlock();
  sem_post(&ready_);
}

void DecodePool::work() {
  // At the same priority as every other thread: a lower one would hold, while waiting for a
  // processor, the locks that the threads handing over bytes and the sound device take too.
  for (;;) {
    while (sem_wait(&ready_) != 0) {  // only a signal wakes it early
    }
    std::function<void()> job;
    {
      std::lock_guard lk(m_);
      if (jobs_.empty()) return;  // stopping, and nothing left
      job = std::move(jobs_.front());
      jobs_.pop_front();
      ++running_;
    }
    try {
      job();
    } catch (...) {
    }
    job = nullptr;
    std::lock_guard lk(m_);
    --running_;
  }
}

}  // namespace platform::audio
