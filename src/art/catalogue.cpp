/*
 * Builds a flat list of named sprite requests by walking the icon, colour and finish tables and
 * adding the single pieces by hand. The list has two entries per icon plus thirty more: 2 emblems,
 * 14 pieces in two finishes, 10 further UI pieces and 4 badges.
 */
#include "art/catalogue.h"

#include "art/icons.h"
#include "art/ui_kit.h"

namespace GameArt {

std::vector<CatalogueEntry> menuCatalogue() {
  std::vector<CatalogueEntry> out;
  for (int i = 0; i < kIconCount; ++i)
    out.push_back({iconName(static_cast<Icon>(i)), iconStyle(static_cast<Icon>(i), 96)});
  // The same icons again, smaller and with the mono flag; the suffix keeps their names apart from
  // the first set.
  for (int i = 0; i < kIconCount; ++i) {
    eng::art::IconStyle s = iconStyle(static_cast<Icon>(i), 64);
    s.mono = true;
    out.push_back({std::string(iconName(static_cast<Icon>(i))) + " mono", s});
  }
  // The style stores the emblem's address, so `emblem` has to return a reference to something that
  // outlives the list.
  out.push_back({"logo1", eng::art::LogoStyle{.emblem = &emblem(LogoVariant::English), .size = 256}});
  out.push_back({"logo2", eng::art::LogoStyle{.emblem = &emblem(LogoVariant::Chinese), .size = 256}});

  using UiKit::ButtonColor;
  using UiKit::Finish;
  const struct {
    const char* name;
    Finish finish;
  } finishes[] = {{"glossy", Finish::Glossy}, {"satin", Finish::Satin}};
  const struct {
    const char* name;
    ButtonColor color;
  } colors[] = {{"blue", ButtonColor::Blue},
                {"green", ButtonColor::Green},
                {"gold", ButtonColor::Gold},
                {"red", ButtonColor::Red},
                {"grey", ButtonColor::Grey}};
  for (const auto& f : finishes) {
    const std::string finish = f.name;
    // Five colours per finish, named like `button glossy blue`; the round button and the card come
    // once per finish.
    for (const auto& c : colors)
      out.push_back({"button " + finish + " " + c.name, UiKit::buttonStyle(c.color, {240, 84}, f.finish)});
    out.push_back({"round button " + finish, UiKit::roundButtonStyle(ButtonColor::Blue, 96, f.finish)});
    out.push_back({"card " + finish, UiKit::cardStyle({160, 160}, f.finish)});
  }
  out.push_back({"ribbon glossy", UiKit::glossyRibbonStyle({330, 76})});
  out.push_back({"ribbon satin", UiKit::satinRibbonStyle({300, 76}, UiKit::Palette::playerBlue)});
  out.push_back({"counter plate", UiKit::counterPlateStyle({236, 50})});
  out.push_back({"field plate", UiKit::fieldPlateStyle({470, 72})});
  out.push_back({"switch on", UiKit::switchTrackStyle(true, {148, 60})});
  out.push_back({"switch off", UiKit::switchTrackStyle(false, {148, 60})});
  out.push_back({"switch knob", UiKit::switchKnobStyle(52)});
  out.push_back({"progress track", UiKit::progressTrackStyle({320, 26})});
  out.push_back({"progress fill", UiKit::progressFillStyle({320, 26})});
  out.push_back({"icon disc", UiKit::iconDiscStyle(96)});

  // Walks the badge shapes 0 to 3 by number, so the enum needs valid values there.
  for (int b = 0; b < 4; ++b)
    out.push_back({"badge " + std::to_string(b),
                   eng::art::BadgeStyle{.size = 56, .shape = static_cast<eng::art::BadgeShape>(b)}});
  return out;
}

}  // namespace GameArt
