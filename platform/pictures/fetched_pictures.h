#pragma once
// The real picture service: fetches through a Fetcher and decodes each finished download.
#include <memory>
#include <string>

#include "platform/fetch.h"
#include "platform/pictures/decode.h"
#include "runtime/services.h"

namespace platform {

/// Decoding runs on the fetcher's thread when a download has finished, so the game thread
/// never decodes and the fetcher's `waitIdle` also covers the decoding. A picture that fails
/// to download or decode leaves its handle empty for ever; the next load of its path asks the
/// server again. A handle dropped before its picture arrives is not decoded at all.
class FetchedPictures : public rt::PictureService {
 public:
  explicit FetchedPictures(Fetcher& fetcher, int maxSide = kMaxPictureSide)
      : fetcher_(fetcher), maxSide_(maxSide) {}
  std::shared_ptr<rt::PictureHandle> load(const std::string& path) override;

 private:
  Fetcher& fetcher_;
  int maxSide_;
};

}  // namespace platform
