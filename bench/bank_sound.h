#pragma once
// The sound bank fetched and decoded through the game's own sound service.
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

}  // namespace bench
