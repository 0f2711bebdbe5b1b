#include "platform/pictures/fetched_pictures.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace platform {

namespace {

class Handle : public rt::PictureHandle {
 public:
  std::shared_ptr<const rt::Image> image() const override {
    std::lock_guard lk(m_);
    return image_;
  }
  void set(std::shared_ptr<const rt::Image> image) {
    std::lock_guard lk(m_);
    image_ = std::move(image);
  }

 private:
  mutable std::mutex m_;
  std::shared_ptr<const rt::Image> image_;
};

// Gathers the file; decodes only once it is whole.
class Download : public FetchConsumer {
 public:
  Download(std::weak_ptr<Handle> handle, int maxSide, Fetcher& fetcher, std::string path)
      : handle_(std::move(handle)), maxSide_(maxSide), fetcher_(fetcher), path_(std::move(path)) {}
  void data(const std::uint8_t* bytes, std::size_t size) override {
    if (!handle_.expired()) bytes_.insert(bytes_.end(), bytes, bytes + size);
  }
  void done(bool ok) override {
    auto handle = handle_.lock();
    if (!ok || !handle) return;
    if (auto image = decodePicture(bytes_.data(), bytes_.size(), maxSide_))
      handle->set(std::make_shared<const rt::Image>(std::move(*image)));
    else
      fetcher_.forget(path_);  // not a picture (an error page served as one): ask again next time
    bytes_ = {};
  }

 private:
  std::weak_ptr<Handle> handle_;
  int maxSide_;
  Fetcher& fetcher_;
  std::string path_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace

std::shared_ptr<rt::PictureHandle> FetchedPictures::load(const std::string& path) {
  auto handle = std::make_shared<Handle>();
  fetcher_.fetch(path, std::make_shared<Download>(handle, maxSide_, fetcher_, path));
  return handle;
}

}  // namespace platform
