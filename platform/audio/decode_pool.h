#pragma once
// Threads that decode parts of sound files, one a core: a long file is cut at its MPEG frames
// and its parts decoded at once, so that a bank of sounds is decoded about as fast as it
// arrives.
#include <semaphore.h>

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::audio {

class DecodePool {
 public:
  /// The program's pool, started on first use, its threads joined at exit.
  static DecodePool& shared();

  explicit DecodePool(std::size_t threads);
  ~DecodePool();
  DecodePool(const DecodePool&) = delete;
  DecodePool& operator=(const DecodePool&) = delete;

  /// Runs the job on one of the threads, in the order given; threads are started as jobs wait
  /// for them. A job must not throw (what it throws is dropped).
  void run(std::function<void()> job);

 private:
  void work();
  void forkPrepare();
  void forkParent();
  void forkChild();

  const std::size_t maxThreads_;
  std::mutex m_;
  sem_t ready_;  // one for each job queued
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  std::size_t running_ = 0;
  bool stopping_ = false;
};

}  // namespace platform::audio
