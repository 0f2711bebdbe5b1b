#pragma once
// The frame around a conversation: a backdrop and the figure of Jackie, a lead-in, a stop that
// waits for the conversation's hand-back, a closing run and a hand-back of its own. Every host
// is one row.
#include <span>
#include <string_view>

#include "game/flow/scene_layout.h"
#include "game/shared/hand_back.h"
#include "runtime/clip.h"
#include "runtime/content.h"

namespace game {

struct ConversationHostRow {
  std::string_view symbol;
  std::string_view what;          ///< what the player sees: its caption
  int waitingFrame;               ///< stops there; the frames before it are the lead-in
  int handBackFrame;              ///< the frames between the two are the closing run
  HandBack handBack;
  Placed backdrop;                ///< the picture, under the host's own instance name
  std::string_view conversation;  ///< what stands on the waiting frame
  std::string_view leadIn = {};   ///< what the lead-in shows, where there is one
  std::string_view closingRun = {};
};

std::span<const ConversationHostRow> conversationHostRows();

class ConversationHost : public rt::Behaviour {
 public:
  ConversationHost(rt::Clip& clip, const ConversationHostRow& row);
  const ConversationHostRow& row() const { return row_; }

 private:
  const ConversationHostRow& row_;
};

rt::SymbolDef conversationHostSymbol(const ConversationHostRow& row);

}  // namespace game
