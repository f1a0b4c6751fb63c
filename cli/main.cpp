// kobuto-cli: the Kobuto core without windows, for scripts, checks and servers
// without a display.
#include <CLI/CLI.hpp>

#include <iostream>

#include "common/version.h"

int main(int argc, char** argv) {
  CLI::App app{"Kobuto: statistics from the score logs of an online mahjong service"};
  app.name("kobuto-cli");
  app.set_version_flag("--version", std::string(kobuto::kProductName) + " " + kobuto::kVersion);
  app.require_subcommand(0, 1);
  CLI11_PARSE(app, argc, argv);
  if (app.get_subcommands().empty()) {
    std::cout << app.help();
  }
  return 0;
}
