#include "platform/audio/decode_pool.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <new>
#include <system_error>

namespace platform::audio {

namespace {
// Linux gives each thread its own nice value; far below the others, not idle-only.
constexpr int kNice = 10;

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
  idle_ = 0;
  // The parent's threads were waiting on it: a fresh one, which no one waits on.
  new (&wake_) std::condition_variable;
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

DecodePool::DecodePool(std::size_t threads) : maxThreads_(std::max<std::size_t>(1, threads)) {}

DecodePool::~DecodePool() {
  {
    std::lock_guard lk(m_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void DecodePool::run(std::function<void()> job) {
  std::unique_lock lk(m_);
  if (idle_ <= jobs_.size() && threads_.size() < maxThreads_) {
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
  wake_.notify_one();
}

void DecodePool::work() {
  // Below the threads that fetch, draw and play: decoding takes only the time they leave.
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kNice);
  std::unique_lock lk(m_);
  for (;;) {
    ++idle_;
    wake_.wait(lk, [&] { return stopping_ || !jobs_.empty(); });
    --idle_;
    if (jobs_.empty()) return;  // stopping, and nothing left
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    lk.unlock();
    try {
      job();
    } catch (...) {
    }
    job = nullptr;
    lk.lock();
  }
}

}  // namespace platform::audio
