/*
 * Moves the edge-smoothing mode between its stored name and the running renderer. Reading falls
 * back to the default and writes nothing back, while setting works with the preferences or the
 * renderer absent.
 */
#include "services/anti_aliasing_setting.h"

#include "engine/render/renderer.h"
#include "save/pref_keys.h"

namespace AntiAliasingSetting {

eng::AntiAliasing read(const eng::io::PrefStore& prefs) {
  return eng::antiAliasingFromName(PrefKeys::AntiAliasing.get(prefs)).value_or(kDefault);
}

void set(eng::io::PrefStore* prefs, eng::AntiAliasing mode) {
  if (prefs) PrefKeys::AntiAliasing.set(*prefs, eng::antiAliasingName(mode));
  if (eng::Renderer* r = eng::Renderer::current()) r->setAntiAliasing(mode);
}

eng::AntiAliasing current() {
  const eng::Renderer* r = eng::Renderer::current();
  return r ? r->antiAliasing() : kDefault;
}

}  // namespace AntiAliasingSetting
