#pragma once
// The player's choice of edge smoothing for the match and menu 3D, kept in prefs.xml under
// "AntiAliasing": "off", "msaa" or "edge". Absent, or any other text (a newer game's value, a
// damaged file), reads as the default and is left as it is until the player switches it.
#include <string>

#include "engine/io/pref_store.h"
#include "engine/render/render_backend.h"

namespace AntiAliasingSetting {

// What a game that was never switched draws with (see the README's Benchmarks section for the
// figures behind it).
inline constexpr eng::AntiAliasing kDefault = eng::AntiAliasing::Off;
// What the settings dialog's switch turns on.
inline constexpr eng::AntiAliasing kSwitchedOn = eng::AntiAliasing::Edge;

eng::AntiAliasing read(const eng::io::PrefStore& prefs);
// Stores the mode and applies it to the running renderer at once.
void set(eng::io::PrefStore* prefs, eng::AntiAliasing mode);
// The mode the running renderer draws with (the default without one).
eng::AntiAliasing current();

}  // namespace AntiAliasingSetting
