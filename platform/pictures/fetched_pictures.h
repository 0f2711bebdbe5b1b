#pragma once
// The real picture service: fetches through a Fetcher and decodes each finished download.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/fetch.h"
#include "platform/pictures/decode.h"
#include "runtime/services.h"

namespace platform {

namespace detail {
struct PictureCache;
}

/// How much decoded picture the service keeps for later loads: some eighteen backgrounds.
inline constexpr std::size_t kDefaultPictureCacheBytes = std::size_t{16} << 20;

/// Decoding runs on the fetcher's delivery threads when a download has finished, so the game
/// thread never decodes and the fetcher's `waitIdle` also covers the decoding. A picture that
/// fails to download or decode leaves its handle empty for ever; the next load of its path asks
/// the server again. A download whose handles were all dropped before it came is not decoded.
///
/// Decoded pictures are kept, up to `cacheBytes` of pixels, the least recently loaded going
/// first: a load of a path kept, or still on its way, decodes nothing again. A kept picture is
/// in its handle at once.
class FetchedPictures : public rt::PictureService {
 public:
  explicit FetchedPictures(Fetcher& fetcher, int maxSide = kMaxPictureSide,
                           std::size_t cacheBytes = kDefaultPictureCacheBytes);
  ~FetchedPictures() override;
  std::shared_ptr<rt::PictureHandle> load(const std::string& path) override;

  /// Pictures decoded so far.
  std::uint64_t decodes() const;
  /// Pixels kept now, in bytes.
  std::size_t keptBytes() const;

 private:
  Fetcher& fetcher_;
  int maxSide_;
  std::shared_ptr<detail::PictureCache> cache_;  // shared with downloads, which may end after the service
};

}  // namespace platform
