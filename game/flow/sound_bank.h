#pragma once
// The 101 cues the game timeline creates on one early frame; the location frames play them.
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "game/shared/sound_cue.h"

namespace game {

struct BankRow {
  std::string_view cue;
  std::string_view path;
  std::string_view request = {};  // empty: the cue's name followed by "adresse"
};

/// Every cue of the bank, in the order it is created.
std::span<const BankRow> soundBankRows();

class SoundBank {
 public:
  explicit SoundBank(rt::Clip& owner);
  /// Creates every cue, starting all fetches; plays none.
  void create();
  bool created() const { return created_; }
  /// The cue of that name; throws std::out_of_range for a name the bank has not.
  SoundCue& operator[](std::string_view cue);
  bool has(std::string_view cue) const;
  std::size_t size() const { return cues_.size(); }

 private:
  std::vector<std::unique_ptr<SoundCue>> cues_;
  bool created_ = false;
};

}  // namespace game
