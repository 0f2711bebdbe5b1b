#include "platform/pictures/fetched_pictures.h"

#include <map>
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

}  // namespace

struct detail::PictureCache {
  struct Entry {
    std::shared_ptr<const rt::Image> image;     // kept, once decoded
    std::vector<std::weak_ptr<Handle>> waiting;  // handles of a download on its way
    bool fetching = false;
    std::uint64_t lastLoad = 0;
  };

  explicit PictureCache(std::size_t budget) : budget(budget) {}

  // Whether a handle still wants the picture of a download on its way.
  bool wanted(const std::string& path) {
    std::lock_guard lk(m);
    auto it = entries.find(path);
    if (it == entries.end()) return false;
    for (const auto& w : it->second.waiting)
      if (!w.expired()) return true;
    return false;
  }

  // The download of `path` has ended: its picture (null when there is none) goes to every handle
  // that waits for it, and is kept while the budget allows.
  void settle(const std::string& path, std::shared_ptr<const rt::Image> image) {
    std::vector<std::shared_ptr<Handle>> handles;
    {
      std::lock_guard lk(m);
      auto it = entries.find(path);
      if (it == entries.end()) return;
      Entry& e = it->second;
      for (const auto& w : e.waiting)
        if (auto h = w.lock()) handles.push_back(std::move(h));
      e.waiting.clear();
      e.fetching = false;
      if (image) {
        ++decodes;
        e.image = image;
        kept += size(*image);
        trim();
      } else if (!e.image) {
        entries.erase(it);
      }
    }
    if (image)
      for (const auto& h : handles) h->set(image);
  }

  // The least recently loaded kept pictures go until what is kept fits the budget.
  void trim() {
    while (kept > budget) {
      auto oldest = entries.end();
      for (auto it = entries.begin(); it != entries.end(); ++it)
        if (it->second.image && (oldest == entries.end() || it->second.lastLoad < oldest->second.lastLoad)) oldest = it;
      if (oldest == entries.end()) return;
      kept -= size(*oldest->second.image);
      oldest->second.image.reset();
      if (!oldest->second.fetching) entries.erase(oldest);
    }
  }

  static std::size_t size(const rt::Image& image) { return image.rgba.size(); }

  std::mutex m;
  const std::size_t budget;
  std::size_t kept = 0;
  std::uint64_t loads = 0;
  std::uint64_t decodes = 0;
  std::map<std::string, Entry> entries;
};

namespace {

// Gathers the file; decodes only once it is whole, and only if a handle still wants it.
class Download : public FetchConsumer {
 public:
  Download(std::shared_ptr<detail::PictureCache> cache, int maxSide, Fetcher& fetcher, std::string path)
      : cache_(std::move(cache)), maxSide_(maxSide), fetcher_(fetcher), path_(std::move(path)) {}
  void data(const std::uint8_t* bytes, std::size_t size) override { bytes_.add(bytes, size); }
  void sharedData(FetchedPiece bytes) override { bytes_.add(bytes); }
  void done(bool ok) override {
    std::shared_ptr<const rt::Image> image;
    if (ok && cache_->wanted(path_)) {
      if (auto decoded = decodePicture(bytes_.data(), bytes_.size(), maxSide_))
        image = std::make_shared<const rt::Image>(std::move(*decoded));
      else
        fetcher_.forget(path_);  // not a picture (an error page served as one): ask again next time
    }
    bytes_.clear();
    cache_->settle(path_, std::move(image));
  }

 private:
  std::shared_ptr<detail::PictureCache> cache_;
  int maxSide_;
  Fetcher& fetcher_;
  std::string path_;
  GatheredBytes bytes_;
};

}  // namespace

FetchedPictures::FetchedPictures(Fetcher& fetcher, int maxSide, std::size_t cacheBytes)
    : fetcher_(fetcher), maxSide_(maxSide), cache_(std::make_shared<detail::PictureCache>(cacheBytes)) {}

FetchedPictures::~FetchedPictures() = default;

std::shared_ptr<rt::PictureHandle> FetchedPictures::load(const std::string& path) {
  auto handle = std::make_shared<Handle>();
  {
    std::lock_guard lk(cache_->m);
    detail::PictureCache::Entry& e = cache_->entries[path];
    e.lastLoad = ++cache_->loads;
    if (e.image) {
      handle->set(e.image);
      return handle;
    }
    e.waiting.push_back(handle);
    if (e.fetching) return handle;  // on its way already: one download serves both
    e.fetching = true;
  }
  fetcher_.fetch(path, std::make_shared<Download>(cache_, maxSide_, fetcher_, path));
  return handle;
}

std::uint64_t FetchedPictures::decodes() const {
  std::lock_guard lk(cache_->m);
  return cache_->decodes;
}

std::size_t FetchedPictures::keptBytes() const {
  std::lock_guard lk(cache_->m);
  return cache_->kept;
}

}  // namespace platform
