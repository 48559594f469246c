#pragma once
// Fonts by resource name, found in the assets' font table (kFontTable) or else through fontconfig
// (desktop builds only), and opened with SDL2_ttf through SDL's file layer. The game names two
// fonts: its English label font "Font/AGENCYB" (DejaVu Sans Condensed Bold) and the default font
// used for Chinese and everything else (WenQuanYi Micro Hei). Glyphs the chosen face lacks come
// from the CJK face, so an English label with a Chinese name in it still draws every character.
// SDL2_ttf needs no video device, so measuring and glyph checks work headless; nothing here runs
// until a text is drawn or a caller asks.
#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace eng::ui {

struct FontFace {
  std::string file;
  int index = 0;       // face index inside a collection (.ttc)
  std::string family;  // as fontconfig reports it
  bool bold = false;   // the face itself is bold, so bold text needs no synthetic emboldening
  bool italic = false;
};

class FontLibrary {
 public:
  static constexpr const char* kEnglishFont = "Font/AGENCYB";
  // Under the assets folder: which file each font resource is (see the file itself).
  static constexpr const char* kFontTable = "Font/fonts.xml";

  static FontLibrary& instance();
  ~FontLibrary();

  // Maps a resource name to a fontconfig pattern ("Family:style=Bold"). Built in: kEnglishFont.
  void mapResource(std::string resourceName, std::string pattern);
  // The face for a resource name; unknown and empty names get the default (CJK) face. Null when
  // fontconfig finds no usable file.
  const FontFace* face(std::string_view resourceName);
  const FontFace* fallbackFace();

  // An open font at a pixel size, with synthetic bold/italic where the face lacks them. Owned by
  // the library (one per size, so its glyphs stay cached); null when the font cannot be opened.
  TTF_Font* open(const FontFace& face, int pixelSize, bool bold = false, bool italic = false);
  // A font for measuring at a pixel size, valid until the next call for the same face and style:
  // one font per face and style whose size is changed in place (opening a face is what costs, and
  // a shrink-to-fit label tries several sizes). Measures exactly as open() at that size.
  TTF_Font* measuring(const FontFace& face, int pixelSize, bool bold = false, bool italic = false);
  bool provides(TTF_Font* font, char32_t cp) const;

  // Starts fontconfig and looks up every mapped face (and the default) on a worker thread, so
  // that its start-up (tens of milliseconds of configuration parsing) overlaps other start-up
  // work, and opens the faces' measuring fonts there too; the first call that needs a face or a
  // font waits for it. Does nothing once faces are known.
  void prefetch();

  // Whether a font the table cannot give is asked of fontconfig (on by default in a build with
  // fontconfig; a build without it has no fallback). Forgets the faces found so far.
  void setFontconfigFallback(bool on);

  // Closes every font, SDL2_ttf and fontconfig (also done at exit); later use opens them again.
  void shutdown();

 private:
  FontLibrary();
  bool ensureTtf();
  std::optional<FontFace> match(const std::string& pattern, const std::string& wantFamily);
  // The table's face for a resource, else fontconfig's for the pattern.
  std::optional<FontFace> locate(const std::string& key, const std::string& pattern);
  std::optional<FontFace> fromTable(const std::string& key);
  struct TableFont {
    FontFace face;  // without its file
    std::vector<std::filesystem::path> files;
  };
  std::optional<std::map<std::string, TableFont, std::less<>>> table_;
#ifdef BM_FONTCONFIG
  bool fontconfigFallback_ = true;
#else
  bool fontconfigFallback_ = false;
#endif
  // Takes in what prefetch() found, waiting for it if it is still looking.
  void joinPrefetch();

  std::map<std::string, std::string, std::less<>> patterns_;
  std::map<std::string, std::optional<FontFace>, std::less<>> faces_;
  std::map<std::tuple<std::string, int, int, int>, TTF_Font*> open_;
  struct Measuring {
    TTF_Font* font = nullptr;
    int size = 0;
  };
  static constexpr int kMeasuringStartSize = 32;
  std::map<std::tuple<std::string, int, int>, Measuring> measuring_;  // file, index, style
  bool ttfReady_ = false;
  bool ttfFailed_ = false;
  bool fcReady_ = false;
  struct Prefetched {
    std::map<std::string, std::optional<FontFace>, std::less<>> faces;
    bool ttf = false;  // the worker started SDL2_ttf and opened these
    std::map<std::tuple<std::string, int, int>, Measuring> measuring;
  };
  std::future<Prefetched> prefetched_;
};

// Whether the face for `fontName` has a glyph for every non-space code point of `utf8` (with
// `withFallback`, the face or the CJK fallback). False when no font could be opened.
bool fontHasGlyphs(std::string_view fontName, std::string_view utf8, bool withFallback = false);

}  // namespace eng::ui
