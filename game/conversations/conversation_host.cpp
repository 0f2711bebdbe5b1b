// The conversation hosts.
#include "game/conversations/conversation_host.h"

#include <string>

#include "game/scenery/placeholders.h"

namespace game {

namespace {
constexpr ConversationHostRow kHosts[] = {
    {"ch2DialogueDaniel_417", "Daniel on the river bank", 11, 40, HandBack::timelinePlaysOn(),
     {"Symbole12_418", 0, 0, "paysDaniel1"},  // berge1.jpg
     "DialogueDaniel1_419", "walking up to Daniel", "leaving Daniel"},
    {"ch2DialogueDanielBack_582", "Daniel, back by the river", 1, 2, HandBack::timelinePlaysOn(),
     {"Symbole12_418", 0, 0, "paysDaniel3"},  // berge1.jpg
     "DialogueDaniel1Back_583"},
    {"ch2DialogueDeuxPecheurs_567", "the fishermen by their car", 1, 2, HandBack::timelinePlaysOn(),
     {"Symbole14_568", 0, 0, "payspecheurs1"},  // fondpecheurs.jpg
     "ch2CSDialogueDeuxPecheurs_569"},
    {"ClipCarie_252", "Carie in the wood", 126, 128, HandBack::timelinePlaysOn(),
     {"CopiedeSymbole6_253", 0, 0, "pays141"},  // cheminarbres.jpg
     "DialogueCarie_259", "Carie comes through the trees", "Carie goes"},
    // The bakery's counter; it hands back to whatever shows it.
    {"CopiedeSymbole83X_218", "at the bakery counter", 1, 7, HandBack::parentPlaysOn(),
     {"CopiedeSymbole842_219", 0, 0, "pays140"},  // boulangerie2.jpg
     "BoulangerDialogue_220", {}, "leaving the counter"},
};
}  // namespace

std::span<const ConversationHostRow> conversationHostRows() { return kHosts; }

ConversationHost::ConversationHost(rt::Clip& clip, const ConversationHostRow& row) : Behaviour(clip), row_(row) {
  // No sound and no control: the conversation's hand-back is the only way on.
  clip.addFrameScript(row.waitingFrame, [this] { this->clip().stop(); });
  clip.addFrameScript(row.handBackFrame, [this] { row_.handBack.give(this->clip()); });
}

rt::SymbolDef conversationHostSymbol(const ConversationHostRow& row) {
  const int w = row.waitingFrame, n = row.handBackFrame;
  rt::SymbolDef def = rt::clipSymbol(std::string(row.symbol), n);
  def.caption = std::string(row.what);
  def.children.push_back(instanceOf(row.backdrop, 1, n));
  def.children.push_back(drawn("Jackie", 1, n, 60, 110, 150, 190, "jackie"));
  if (w > 1) def.children.push_back(drawn(std::string(row.leadIn), 1, w - 1, 150, 44, 250, 26));
  if (n - 1 > w) def.children.push_back(drawn(std::string(row.closingRun), w + 1, n - 1, 150, 44, 250, 26));
  // On the waiting frame alone, so that playing on from it removes the conversation.
  def.children.push_back(rt::instance("", std::string(row.conversation), w, w));
  return def;
}

}  // namespace game
