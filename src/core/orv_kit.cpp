/*
 * Reads the device's language and screen ratio on first use and caches them, so later changes show
 * only after Reset. A first call without an engine caches English and 1280 by 720, about 1.78, and
 * keeps them even once an engine exists.
 */
#include "core/orv_kit.h"

#include "engine/scene/engine.h"

bool OrvKit::isenglish = false;
bool OrvKit::firstloadenglish = true;
float OrvKit::hwratio = 0.0f;
bool OrvKit::firstloadratio = true;

bool OrvKit::IFEnglish() {
  if (firstloadenglish) {
    eng::SystemLanguage lang = eng::SystemLanguage::English;
    if (eng::Engine* e = eng::Engine::current()) lang = e->device().systemLanguage();
    isenglish = !(lang == eng::SystemLanguage::Chinese || lang == eng::SystemLanguage::ChineseSimplified ||
                  lang == eng::SystemLanguage::ChineseTraditional);
    firstloadenglish = false;
  }
  return isenglish;
}

float OrvKit::Ratio() {
  if (firstloadratio) {
    int w = 1280, h = 720;
    if (eng::Engine* e = eng::Engine::current()) {
      w = e->device().screenWidth();
      h = e->device().screenHeight();
    }
    // The casts come before the division, as 1280 / 720 in integers would give 1; a height of 0
    // falls back to 16:9.
    hwratio = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 16.0f / 9.0f;
    firstloadratio = false;
  }
  return hwratio;
}

void OrvKit::Reset() {
  isenglish = false;
  firstloadenglish = true;
  hwratio = 0.0f;
  firstloadratio = true;
}
