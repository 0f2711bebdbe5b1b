// make_assets ROOT: writes every placeholder file the game requests under ROOT.
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "tools/assets.h"

namespace tools {
namespace {
// The map lives inside a function so that it is built on first use: registrations run while other
// files' globals are being initialised, in an order C++ leaves open between files.
std::map<std::string, Generator>& generators() {
  static std::map<std::string, Generator> g;
  return g;
}
}  // namespace

RegisterGenerator::RegisterGenerator(const char* name, Generator generator) {
  generators()[name] = generator;
}

}  // namespace tools

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_assets ROOT\n";
    return 2;
  }
  std::filesystem::path root = argv[1];
  try {
    for (const auto& [name, generate] : tools::generators()) {
      generate(root);
      std::cout << "make_assets: " << name << " written\n";
    }
    // Reached only once every generator has returned; a throw jumps past it, so a failed run
    // writes no stamp.
    std::ofstream(root / ".stamp") << "ok\n";
  } catch (const std::exception& e) {
    std::cerr << "make_assets: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
