#pragma once
// Process-wide rules every screen uses: the display language and the screen ratio. Both are read
// once from the device and then fixed for the life of the process.

class OrvKit {
 public:
  static bool isenglish;
  static bool firstloadenglish;
  static float hwratio;
  static bool firstloadratio;

  // English unless the device language is Chinese, Chinese (Simplified) or Chinese (Traditional).
  static bool IFEnglish();
  // Screen width / height in pixels, as first seen.
  static float Ratio();

  // Dialogs shrink to 0.8 at this ratio or wider.
  static constexpr float kWideDialogRatio = 2.04f;
  static float DialogScale() { return Ratio() >= kWideDialogRatio ? 0.8f : 1.0f; }

  // Forgets the cached answers (a new process, in tests).
  static void Reset();
};
