// Draws the game's icon (its emblem, as the window shows it) into a PNG for the desktop install:
//   badminton_icon FILE [SIZE]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "art/icons.h"
#include "engine/render/png_writer.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: badminton_icon FILE [SIZE]\n");
    return 2;
  }
  const int size = argc == 3 ? std::atoi(argv[2]) : 256;
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "badminton_icon: SIZE must be 16 to 1024 pixels\n");
    return 2;
  }
  const eng::ImagePtr icon = GameArt::logo(GameArt::LogoVariant::English, size);
  std::string why;
  if (!icon || !eng::writePng(argv[1], *icon, &why)) {
    std::fprintf(stderr, "badminton_icon: cannot write %s: %s\n", argv[1], why.c_str());
    return 1;
  }
  return 0;
}
