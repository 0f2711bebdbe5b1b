#pragma once
// The sound bank fetched and decoded through the game's own sound service.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/bank.h"
#include "bench/fetch_all.h"
#include "platform/audio/streaming_audio.h"
#include "platform/net/curl_fetcher.h"

namespace bench {

/// What the bank's frame does: its 101 sound objects at once through a fresh fetcher, then
/// nothing until every file has decoded. True when each one did.
inline bool decodeBank(const std::string& base) {
  platform::CurlFetcher fetcher(base);
  platform::audio::StreamingAudio audio(fetcher);
  std::vector<rt::SoundId> ids;
  for (const std::string& p : bankCuePaths()) ids.push_back(audio.load(p));
  if (!fetcher.waitIdle(60000)) return false;
  for (rt::SoundId id : ids)
    if (audio.decoded(id)->state() != platform::audio::DecodedSound::State::Complete) return false;
  return true;
}

using BankFiles = std::vector<platform::FetchedPiece>;

/// The bank's 24 files as they lie in `folder`, or none if one cannot be read.
inline BankFiles readBankFiles(const std::string& folder) {
  BankFiles files;
  for (const std::string& p : bankFilePaths()) {
    std::ifstream in(folder + p, std::ios::binary);
    if (!in) return {};
    files.push_back(std::make_shared<const std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in),
                                                                      std::istreambuf_iterator<char>()));
  }
  return files;
}

/// The same files decoded with every byte in hand, each given whole at once as the fetcher
/// gives a file it has: the decoding with no transfer to wait for, the least a fetched and
/// decoded bank can take. True when each one decoded.
inline bool decodeInHand(const BankFiles& files) {
  std::vector<std::unique_ptr<platform::audio::DecodedSound>> sounds;
  for (const auto& f : files) {
    sounds.push_back(std::make_unique<platform::audio::DecodedSound>());
    sounds.back()->feed(f);
  }
  bool ok = true;
  for (auto& s : sounds) {
    s->finish(true);
    ok = ok && s->state() == platform::audio::DecodedSound::State::Complete;
  }
  return ok;
}

}  // namespace bench
