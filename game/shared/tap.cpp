/*
 * Attaches tap handlers to a clip's children by instance name. The goto and play-on forms wrap
 * registerTap, with handlers that move the owner and not the button tapped.
 */
#include "game/shared/tap.h"

#include <stdexcept>
#include <string>

namespace game {

void registerTap(rt::Clip& owner, std::string_view instance, std::string_view handler, rt::Handler fn) {
  // The lookup happens now, so the owner must already be on the frame that shows the button.
  rt::Clip* button = owner.child(instance);
  if (!button)
    throw std::logic_error(owner.symbol() + " frame " + std::to_string(owner.frame()) + " has no instance " +
                           std::string(instance));
  button->on(rt::Event::Tap, handler, std::move(fn));
}

void registerGoto(rt::Clip& owner, std::string_view instance, std::string_view handler, int frame, bool play) {
  // The owner is captured by reference and must outlive the handler; frame and play are copied
  // because they end with this call.
  registerTap(owner, instance, handler, [&owner, frame, play](rt::Clip&) {
    if (play)
      owner.gotoAndPlay(frame);
    else
      owner.gotoAndStop(frame);
  });
}

void registerPlayOn(rt::Clip& owner, std::string_view instance, std::string_view handler) {
  registerTap(owner, instance, handler, [&owner](rt::Clip&) { owner.play(); });
}

}  // namespace game
