#pragma once
// The placeholder asset maker: each generator writes its files under the asset folder, laid out
// as the asset server lays them out ("tarnelle/audio/", "tarnelle/audio/mini/",
// "tarnelle/images/fonds/").
#include <filesystem>

namespace tools {

using Generator = void (*)(const std::filesystem::path& root);

/// Registers a generator at start-up; make_assets runs them all in name order.
struct RegisterGenerator {
  RegisterGenerator(const char* name, Generator generator);
};

}  // namespace tools
