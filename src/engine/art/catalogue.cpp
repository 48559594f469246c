/*
 * Builds one list of named sprite settings: icons in colour, then in one colour, then logos,
 * panels, bars, circles and badges. Nothing is drawn here; an entry only holds the request. Some
 * style objects are changed and pushed again, so the order of assignments and push_back calls
 * decides what an entry contains.
 */
#include "engine/art/catalogue.h"

#include "engine/art/canvas.h"

namespace eng::art {

std::vector<CatalogueEntry> menuCatalogue() {
  std::vector<CatalogueEntry> out;
  for (int i = 0; i < kIconCount; ++i) {
    IconStyle s;
    s.icon = static_cast<Icon>(i);
    s.size = 96;
    out.push_back({std::string(iconName(s.icon)), s});
  }
  for (int i = 0; i < kIconCount; ++i) {
    IconStyle s;
    s.icon = static_cast<Icon>(i);
    s.size = 64;
    s.mono = true;
    out.push_back({std::string(iconName(s.icon)) + " mono", s});
  }
  out.push_back({"logo1", LogoStyle{LogoVariant::English, 256}});
  out.push_back({"logo2", LogoStyle{LogoVariant::Chinese, 256}});

  PanelStyle button;
  button.width = 240;
  button.height = 84;
  button.radius = 26;
  button.fill = rgb(0x6EC1FF);
  button.fill2 = rgb(0x2F6FE0);
  button.outline = rgb(0x2A2440);
  button.outlineWidth = 3;
  button.gloss = 1;
  // The shadow takes its room out of the panel: blur 3 with offset 4 needs 4 pixels left and
  // right, 1 above and 8 below, so the body in this 240 x 84 image is 232 x 75.
  button.shadow = {{0, 0, 0, 0.4f}, {0, 4}, 3};
  out.push_back({"button blue", button});
  // The blue entry holds its own copy, so only the colours change here; size, outline, gloss and
  // shadow carry over.
  button.fill = rgb(0xFFD04A);
  button.fill2 = rgb(0xF09A1A);
  out.push_back({"button gold", button});
  button.fill = rgb(0x7BE08E);
  button.fill2 = rgb(0x2FA356);
  out.push_back({"button green", button});

  PanelStyle dialog;
  dialog.width = 128;
  dialog.height = 128;
  dialog.radius = 28;
  dialog.fill = rgb(0xFFFFFF);
  dialog.fill2 = rgb(0xE3E8F2);
  dialog.outline = rgb(0x2A2440);
  dialog.outlineWidth = 4;
  dialog.shadow = {{0, 0, 0, 0.35f}, {0, 6}, 6};
  out.push_back({"dialog", dialog});

  PanelStyle bar;
  bar.width = 400;
  bar.height = 72;
  bar.radius = 0;
  bar.fill = rgb(0x3A3460);
  bar.fill2 = rgb(0x2A2440);
  out.push_back({"top bar", bar});

  PanelStyle tab;
  tab.width = 160;
  tab.height = 64;
  tab.radius = 18;
  tab.fill = rgb(0xFFFFFF, 0.18f);
  tab.outline = rgb(0xFFFFFF, 0.5f);
  tab.outlineWidth = 2;
  out.push_back({"tab", tab});

  BarStyle progress;
  progress.width = 320;
  progress.height = 26;
  progress.fraction = 0.65f;
  progress.outline = rgb(0x2A2440);
  progress.outlineWidth = 2;
  out.push_back({"progress", progress});
  // Copied after progress is complete, so size and outline match; fraction 1 fills the whole
  // track.
  BarStyle stamina = progress;
  stamina.fill = rgb(0xFFB15C);
  stamina.fraction = 1;
  out.push_back({"stamina", stamina});

  CircleStyle round;
  round.size = 96;
  round.fill = rgb(0xFFFFFF, 0.9f);
  round.fill2 = rgb(0xD8E0EE, 0.9f);
  round.outline = rgb(0x2A2440);
  round.outlineWidth = 3;
  round.shadow = {{0, 0, 0, 0.35f}, {0, 3}, 3};
  out.push_back({"round button", round});
  CircleStyle ringStyle;
  ringStyle.size = 96;
  ringStyle.ringWidth = 8;
  ringStyle.fill = rgb(0xFFD04A);
  out.push_back({"ring", ringStyle});

  // The cast needs the four badge shapes to have the consecutive values 0 to 3.
  for (int b = 0; b < 4; ++b) {
    BadgeStyle s;
    s.shape = static_cast<BadgeShape>(b);
    s.size = 56;
    out.push_back({"badge " + std::to_string(b), s});
  }
  return out;
}

}  // namespace eng::art
