// Registers the conversations, their hosts and the telephone call.
#include "game/conversations/conversation_clip.h"
#include "game/conversations/conversation_host.h"
#include "game/conversations/telephone_call.h"
#include "game/game.h"

namespace game {

void addConversationClips(rt::Library& library, rt::BehaviourRegistry& behaviours) {
  for (const ConversationRow& row : conversationRows()) {
    // One plan is built per row and shared: the factory below captures the pointer by value, so
    // the plan outlives this loop.
    auto plan = std::make_shared<const ConversationPlan>(row);
    library.add(conversationSymbol(*plan));
    behaviours.add(std::string(row.symbol), [plan](rt::Clip& c) { return std::make_unique<ConversationClip>(c, plan); });
  }
}

void addConversationHosts(rt::Library& library, rt::BehaviourRegistry& behaviours) {
  for (const ConversationHostRow& row : conversationHostRows()) {
    library.add(conversationHostSymbol(row));
    // Capturing by reference works because the row is an element of the static host table, not a
    // loop copy; ConversationHost keeps that reference too.
    behaviours.add(std::string(row.symbol), [&row](rt::Clip& c) { return std::make_unique<ConversationHost>(c, row); });
  }
}

void addTelephoneCall(rt::Library& library, rt::BehaviourRegistry& behaviours) {
  library.add(telephoneCallSymbol());
  // Uses the same kSymbol that telephoneCallSymbol gives its definition, so both are registered
  // under one name.
  behaviours.add<DIaloguet_293>(std::string(DIaloguet_293::kSymbol));
}

}  // namespace game
