#include <cstdio>

int main() {
  std::puts("wardlebow: the game loop is not built yet");
  return 0;
}
