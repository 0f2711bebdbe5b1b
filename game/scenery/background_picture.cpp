#include "game/scenery/background_picture.h"

namespace game {

BackgroundPictureClip::BackgroundPictureClip(rt::Clip& clip, const PictureRow& row)
    : Behaviour(clip), row_(row) {
  // A clip of one frame never re-enters it: this runs once per instance, so a parent moving
  // within the span costs no second request, and a new instance fetches anew.
  clip.addFrameScript(1, [this] { fetch(); });
}

void BackgroundPictureClip::fetch() {
  rt::Stage& stage = clip().stage();
  image_ = row_.path();
  if (stage.tracing()) stage.trace("fetch " + image_);
  rt::PictureService* pictures = stage.services().pictures;
  if (!pictures) return;
  conteneurImage_ = pictures->load(image_);
  // Shown at its own size at our origin once decoded; a picture that fails stays empty.
  clip().setPicture(conteneurImage_);
}

rt::SymbolDef pictureSymbol(const PictureRow& row) {
  // No caption of its own: the place it shows is named by its parent.
  return rt::clipSymbol(std::string(row.symbol), 1);
}

void addBackgroundPictures(rt::Library& library, rt::BehaviourRegistry& behaviours) {
  for (const PictureRow& row : pictureCatalogue()) {
    library.add(pictureSymbol(row));
    behaviours.add(std::string(row.symbol), [&row](rt::Clip& c) {
      return std::make_unique<BackgroundPictureClip>(c, row);
    });
  }
}

}  // namespace game
