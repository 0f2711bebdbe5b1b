#pragma once
// A clip of one frame that fetches one background picture into itself when it is shown.
#include <memory>
#include <string>

#include "game/scenery/picture_catalogue.h"
#include "runtime/clip.h"
#include "runtime/content.h"
#include "runtime/stage.h"

namespace game {

class BackgroundPictureClip : public rt::Behaviour {
 public:
  BackgroundPictureClip(rt::Clip& clip, const PictureRow& row);

  const PictureRow& row() const { return row_; }
  /// `conteneurImage<N>`: the loader, null until frame 1 ran or with no picture service.
  const std::shared_ptr<rt::PictureHandle>& loader() const { return conteneurImage_; }
  /// `image<N>`: the request's path, set on frame 1.
  const std::string& request() const { return image_; }

 private:
  void fetch();

  const PictureRow& row_;
  std::shared_ptr<rt::PictureHandle> conteneurImage_;
  std::string image_;
};

/// The one-frame symbol of a picture clip class.
rt::SymbolDef pictureSymbol(const PictureRow& row);

/// Adds every class of the picture catalogue.
void addBackgroundPictures(rt::Library& library, rt::BehaviourRegistry& behaviours);

}  // namespace game
