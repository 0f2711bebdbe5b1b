#pragma once
// Every background picture the game fetches: one row per picture clip class.
#include <span>
#include <string>
#include <string_view>

namespace game {

/// Where every picture lies on the asset server.
inline constexpr std::string_view kPictureFolder = "/tarnelle/images/fonds/";

struct PictureRow {
  std::string_view symbol;         ///< the picture clip class (`Symbole111_815`)
  std::string_view file;           ///< file in the picture folder, case kept
  std::string_view suffix = {};    ///< suffix of `conteneurImage<N>` (may be empty)
  std::string_view requestSuffix = {};  ///< suffix of `image<N>` when it differs from `suffix`

  std::string loaderField() const { return "conteneurImage" + std::string(suffix); }
  std::string requestField() const {
    return "image" + std::string(requestSuffix.empty() ? suffix : requestSuffix);
  }
  std::string path() const { return std::string(kPictureFolder) + std::string(file); }
  bool png() const { return file.ends_with(".png"); }
};

/// The 87 picture clip classes, in catalogue order.
std::span<const PictureRow> pictureCatalogue();
/// The row of a picture clip class, or null.
const PictureRow* findPicture(std::string_view symbol);

}  // namespace game
