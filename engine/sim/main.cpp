#include <iostream>

#include "engine/sim/sim_driver.h"

// Plays the game without a window: commands on stdin, JSON on stdout.
int main() {
  std::ios::sync_with_stdio(false);
  return stakko::RunSim(std::cin, std::cout, std::cerr);
}
