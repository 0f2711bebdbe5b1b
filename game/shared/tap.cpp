#include "game/shared/tap.h"

#include <stdexcept>
#include <string>

namespace game {

void registerTap(rt::Clip& owner, std::string_view instance, std::string_view handler, rt::Handler fn) {
  rt::Clip* button = owner.child(instance);
  if (!button)
    throw std::logic_error(owner.symbol() + " frame " + std::to_string(owner.frame()) + " has no instance " +
                           std::string(instance));
  button->on(rt::Event::Tap, handler, std::move(fn));
}

}  // namespace game
