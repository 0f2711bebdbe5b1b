#pragma once
// Fetching assets from the asset server. Shared by the sound and picture services.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

/// Bytes of a fetched file as the fetcher gives them on: shared, and never changed.
using FetchedPiece = std::shared_ptr<const std::vector<std::uint8_t>>;

/// Receives one asset's bytes as they arrive. Calls come from a thread of the fetcher's, one
/// at a time and in order, but not always the same thread, and not the thread that asked: what
/// a consumer shares with other threads it must guard. After `done` no call follows.
class FetchConsumer {
 public:
  virtual ~FetchConsumer() = default;
  virtual void data(const std::uint8_t* bytes, std::size_t size) = 0;
  /// The same call for bytes that no one changes while they are held: a consumer that keeps
  /// what it is given may hold these rather than copy them.
  virtual void sharedData(FetchedPiece bytes) {
    data(bytes->data(), bytes->size());
  }
  /// `ok` false: the fetch failed (status, truncation, refusal, stall, oversize); the data
  /// given so far are not the whole file.
  virtual void done(bool ok) = 0;
};

/// A file's bytes as a consumer gathers them: a file given whole, in one piece that no one
/// changes, is held as it is; one that comes in pieces is put together.
class GatheredBytes {
 public:
  void add(const std::uint8_t* bytes, std::size_t size) {
    if (whole_) {
      joined_.assign(whole_->begin(), whole_->end());
      whole_.reset();
    }
    joined_.insert(joined_.end(), bytes, bytes + size);
  }
  void add(const FetchedPiece& piece) {
    if (!whole_ && joined_.empty())
      whole_ = piece;
    else
      add(piece->data(), piece->size());
  }
  const std::uint8_t* data() const { return whole_ ? whole_->data() : joined_.data(); }
  std::size_t size() const { return whole_ ? whole_->size() : joined_.size(); }
  /// The piece itself while all that came so far came in it, else null: who holds it may read
  /// it in place whatever comes after, whereas `data` may move.
  const FetchedPiece& whole() const { return whole_; }
  void clear() {
    whole_.reset();
    std::vector<std::uint8_t>().swap(joined_);
  }

 private:
  FetchedPiece whole_;
  std::vector<std::uint8_t> joined_;
};

/// Fetches asset paths ("/tarnelle/audio/click.mp3") from the asset server's base address.
/// One transfer per distinct path in flight; finished files are kept in memory, so a path
/// asked for again costs no request. Never blocks the caller.
class Fetcher {
 public:
  virtual ~Fetcher() = default;
  virtual void fetch(const std::string& path, std::shared_ptr<FetchConsumer> consumer) = 0;
  /// Waits in real time until every fetch started so far has finished or failed, at most
  /// `ms` milliseconds; true when all had.
  virtual bool waitIdle(int ms) = 0;
  /// Drops what is kept of `path`, so that the next fetch of it asks the server again: for a
  /// body that came whole but is not the file (an error page served as one, garbage). Safe on
  /// any thread, also inside a consumer's `done`. A fetcher that keeps nothing ignores it.
  virtual void forget(const std::string& path) {}
};

}  // namespace platform
