/*
 * Finds a font file for each resource name and keeps the opened SDL2_ttf fonts. face() turns a
 * name into a cached FontFace, from the font table first and from fontconfig if that fallback is
 * on; open() and measuring() turn a face into a font. prefetch() does this work ahead on a worker
 * thread, and joinPrefetch() waits for it and merges the results before the caches are used. The
 * fonts handed out belong to the library, and shutdown() closes them.
 */
#include "engine/ui/font_library.h"

#include <SDL_ttf.h>
#ifdef BM_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif
#include <pugixml.hpp>

#include <vector>

#include "engine/base/log.h"
#include "engine/io/assets.h"
#include "engine/io/paths.h"
#include "engine/io/xml_util.h"
#include "engine/ui/utf8.h"

namespace eng::ui {
namespace {
constexpr const char* kDefaultPattern = "WenQuanYi Micro Hei:lang=zh-cn";
constexpr const char* kDefaultKey = "";

// Cuts at the first colon: "DejaVu Sans Condensed:style=Bold" gives "DejaVu Sans Condensed".
// Without a colon the whole pattern is the family.
std::string familyOf(const std::string& pattern) { return pattern.substr(0, pattern.find(':')); }

// Requests a synthetic style only where the face lacks it. Bold text in a face that is already
// bold gets 0, since SDL2_ttf would otherwise thicken its glyphs a second time.
int styleFor(const FontFace& f, bool bold, bool italic) {
  return (bold && !f.bold ? TTF_STYLE_BOLD : 0) | (italic && !f.italic ? TTF_STYLE_ITALIC : 0);
}

TTF_Font* openStyled(const FontFace& f, int pixelSize, int style) {
  // Through SDL's file layer, which reads inside an APK too; the font closes the stream.
  SDL_RWops* rw = SDL_RWFromFile(f.file.c_str(), "rb");
  TTF_Font* font = rw ? TTF_OpenFontIndexRW(rw, 1, pixelSize, f.index) : nullptr;
  if (!font) {
    logError("cannot open font " + f.file + ": " + TTF_GetError());
  } else {
    TTF_SetFontStyle(font, style);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  }
  return font;
}
}  // namespace

FontLibrary& FontLibrary::instance() {
  static FontLibrary lib;
  return lib;
}

FontLibrary::FontLibrary() { patterns_[kEnglishFont] = "DejaVu Sans Condensed:style=Bold"; }

FontLibrary::~FontLibrary() { shutdown(); }

void FontLibrary::mapResource(std::string resourceName, std::string pattern) {
  // Without this join, a face the worker found under the old pattern would be merged in after the
  // erase below and hide the new one.
  joinPrefetch();
  // The next face() call looks the name up again. A pointer that face() returned for this name
  // earlier is invalid from here on.
  faces_.erase(resourceName);
  patterns_[std::move(resourceName)] = std::move(pattern);
}

// Also runs on the prefetch worker, so neither this nor fromTable() and match() may call
// joinPrefetch(): the worker would wait for itself.
std::optional<FontFace> FontLibrary::locate(const std::string& key, const std::string& pattern) {
  if (auto f = fromTable(key)) return f;
  if (!fontconfigFallback_) {
    logError("no font for '" + (key.empty() ? std::string("the default face") : key) + "' in " +
             (io::assetsFolder() / kFontTable).string());
    return std::nullopt;
  }
  return match(pattern, familyOf(pattern));
}

std::optional<FontFace> FontLibrary::fromTable(const std::string& key) {
  if (!table_) {
    // Set before the read, so a missing or broken table is remembered as an empty one and the
    // warning is not repeated at each lookup.
    table_.emplace();
    const auto path = io::assetsFolder() / kFontTable;
    const auto text = io::readAsset(path);
    std::string why;
    const auto doc = text ? io::parseXml(*text, &why) : nullptr;
    if (!doc) {
      logWarning("no font table at " + path.string() + (why.empty() ? "" : ": " + why));
    } else {
      for (pugi::xml_node font : doc->document_element().children("Font")) {
        // Entries that repeat a resource name share one record: the later attributes win, and the
        // files add up.
        TableFont& t = (*table_)[font.attribute("resource").as_string()];
        t.face.family = font.attribute("family").as_string();
        t.face.index = font.attribute("index").as_int(0);
        t.face.bold = font.attribute("bold").as_bool(false);
        t.face.italic = font.attribute("italic").as_bool(false);
        for (pugi::xml_node file : font.children("File")) {
          const std::filesystem::path p = file.attribute("path").as_string();
          if (!p.empty()) t.files.push_back(p.is_absolute() ? p : io::assetsFolder() / p);
        }
      }
    }
  }
  // Names the table does not know get the default face, as with fontconfig's patterns.
  auto it = table_->find(key);
  if (it == table_->end()) it = table_->find(kDefaultKey);
  if (it == table_->end()) return std::nullopt;
  // The files are alternatives in order of preference, and the first that exists is taken. If none
  // does, the result is empty; the default entry is not tried in its place.
  for (const std::filesystem::path& file : it->second.files) {
    if (!io::assetExists(file)) continue;
    FontFace f = it->second.face;
    f.file = file.string();
    return f;
  }
  return std::nullopt;
}

void FontLibrary::setFontconfigFallback(bool on) {
  joinPrefetch();
#ifdef BM_FONTCONFIG
  fontconfigFallback_ = on;
#else
  (void)on;
#endif
  // Faces found under the old setting are dropped, so each name is looked up again at its next
  // use.
  faces_.clear();
  table_.reset();
}

std::optional<FontFace> FontLibrary::match(const std::string& pattern, const std::string& wantFamily) {
#ifndef BM_FONTCONFIG
  (void)pattern;
  (void)wantFamily;
  return std::nullopt;
#else
  if (!fcReady_) {
    if (!FcInit()) {
      logError("fontconfig could not start");
      return std::nullopt;
    }
    // Tells shutdown() that there is a started fontconfig to end.
    fcReady_ = true;
  }
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!pat) return std::nullopt;
  // Both substitutions must precede FcFontMatch, which expects a pattern already completed by the
  // configuration's rules and the defaults.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, pat, &result);
  FcPatternDestroy(pat);
  if (!found) return std::nullopt;
  FontFace f;
  FcChar8* file = nullptr;
  // The strings belong to found, so they are copied into f before found is destroyed below.
  if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) f.file = reinterpret_cast<const char*>(file);
  int index = 0;
  if (FcPatternGetInteger(found, FC_INDEX, 0, &index) == FcResultMatch) f.index = index;
  bool familyMatches = false;
  FcChar8* fam = nullptr;
  // A font can list several family names, such as one per language. The first is kept for display,
  // and a match with any of them counts as the font asked for.
  for (int i = 0; FcPatternGetString(found, FC_FAMILY, i, &fam) == FcResultMatch; ++i) {
    if (i == 0) f.family = reinterpret_cast<const char*>(fam);
    if (wantFamily == reinterpret_cast<const char*>(fam)) familyMatches = true;
  }
  int weight = 0, slant = 0;
  // Heavier weights count as bold too, so styleFor() adds no synthetic bold to them.
  if (FcPatternGetInteger(found, FC_WEIGHT, 0, &weight) == FcResultMatch) f.bold = weight >= FC_WEIGHT_BOLD;
  if (FcPatternGetInteger(found, FC_SLANT, 0, &slant) == FcResultMatch) f.italic = slant != FC_SLANT_ROMAN;
  FcPatternDestroy(found);
  if (f.file.empty()) return std::nullopt;
  // fontconfig always answers with something; say so when it is not the font we asked for.
  if (!familyMatches) logWarning("font '" + pattern + "' not installed; using " + f.family + " (" + f.file + ")");
  return f;
#endif
}

void FontLibrary::prefetch() {
  // Does nothing while a worker's result is still to be collected, or once any face is cached.
  if (prefetched_.valid() || !faces_.empty()) return;
  // Names and patterns are copied into this list and captured by value, so the worker does not
  // read patterns_.
  std::vector<std::pair<std::string, std::string>> wanted{{kDefaultKey, kDefaultPattern}};
  for (const auto& [name, pattern] : patterns_) wanted.emplace_back(name, pattern);
  // Opening a face is the slow part of a first label; the worker opens each face's measuring
  // fonts (plain, and synthetic bold where the face is not bold) unless SDL2_ttf already runs.
  const bool openFonts = !ttfReady_ && !ttfFailed_;
  // The worker is fontconfig's and SDL2_ttf's only user until joinPrefetch(): every other path
  // joins first, and no font exists before it has.
  prefetched_ = std::async(std::launch::async, [this, wanted, openFonts] {
    // Faces and fonts gather in this local and reach the shared caches only in joinPrefetch(), on
    // the joining thread. The lookups do write table_ and fcReady_ directly, which is why other
    // users must join first.
    Prefetched out;
    for (const auto& [name, pattern] : wanted) out.faces.emplace(name, locate(name, pattern));
    if (!openFonts) return out;
    if (TTF_Init() != 0) return out;  // ensureTtf() tries again and reports it
    out.ttf = true;
    for (const auto& [name, f] : out.faces) {
      if (!f) continue;
      // A face that is already bold gives style 0 twice; the key check below skips the repeat, as
      // it does when two names share a file.
      for (int style : {0, styleFor(*f, true, false)}) {
        const auto key = std::make_tuple(f->file, f->index, style);
        if (out.measuring.count(key)) continue;
        if (TTF_Font* font = openStyled(*f, kMeasuringStartSize, style))
          out.measuring.emplace(key, Measuring{font, kMeasuringStartSize});
      }
    }
    return out;
  });
}

void FontLibrary::joinPrefetch() {
  if (!prefetched_.valid()) return;
  // get() leaves the future invalid, so later calls return at the check above.
  Prefetched got = prefetched_.get();
  for (auto& [name, f] : got.faces) faces_.emplace(name, std::move(f));
  if (got.ttf) {
    // Takes over the worker's TTF_Init, so shutdown() makes the matching TTF_Quit.
    ttfReady_ = true;
    for (auto& [key, m] : got.measuring) measuring_.emplace(key, m);
  }
}

const FontFace* FontLibrary::face(std::string_view resourceName) {
  joinPrefetch();
  std::string key(resourceName);
  auto pit = patterns_.find(key);
  // Names without a pattern share the default face's cache entry instead of each causing a lookup.
  if (pit == patterns_.end()) key = kDefaultKey;
  auto it = faces_.find(key);
  if (it == faces_.end()) {
    const std::string pattern = key == kDefaultKey ? std::string(kDefaultPattern) : pit->second;
    // A failed lookup is stored as an empty optional, so later calls return null without searching
    // or logging again.
    it = faces_.emplace(key, locate(key, pattern)).first;
  }
  return it->second ? &*it->second : nullptr;
}

const FontFace* FontLibrary::fallbackFace() { return face(kDefaultKey); }

bool FontLibrary::ensureTtf() {
  joinPrefetch();
  if (ttfReady_) return true;
  if (ttfFailed_) return false;
  if (TTF_Init() != 0) {
    // Remembered, so later calls return false at once and the error is logged only here.
    ttfFailed_ = true;
    logError(std::string("SDL_ttf could not start: ") + TTF_GetError());
    return false;
  }
  ttfReady_ = true;
  return true;
}

TTF_Font* FontLibrary::open(const FontFace& f, int pixelSize, bool bold, bool italic) {
  if (pixelSize < 1 || !ensureTtf()) return nullptr;
  const int style = styleFor(f, bold, italic);
  // The key holds the synthetic style, not the requested one: bold and plain text in a bold face
  // share one font.
  const auto key = std::make_tuple(f.file, f.index, pixelSize, style);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  TTF_Font* font = openStyled(f, pixelSize, style);
  open_[key] = font;  // a failure is remembered too, so it is reported once
  return font;
}

// Keeps one font per face and style and resizes it, where open() keeps one per size. Asking for
// size 20 and then 24 can return the same font, now at 24, so finish measuring with a result
// before asking for another size.
TTF_Font* FontLibrary::measuring(const FontFace& f, int pixelSize, bool bold, bool italic) {
  if (pixelSize < 1 || !ensureTtf()) return nullptr;
  const int style = styleFor(f, bold, italic);
  // A size that is open already costs nothing.
  if (auto it = open_.find(std::make_tuple(f.file, f.index, pixelSize, style)); it != open_.end() && it->second)
    return it->second;
  const auto key = std::make_tuple(f.file, f.index, style);
  auto it = measuring_.find(key);
  if (it == measuring_.end()) {
    TTF_Font* font = openStyled(f, pixelSize, style);
    if (!font) return open(f, pixelSize, bold, italic);  // reports the failure once, through open_
    measuring_.emplace(key, Measuring{font, pixelSize});
    return font;
  }
  Measuring& m = it->second;
  if (m.size != pixelSize) {
    // If resizing fails, m.size keeps its old value and the caller gets a separate font of the
    // wanted size from open().
    if (TTF_SetFontSize(m.font, pixelSize) != 0) return open(f, pixelSize, bold, italic);
    m.size = pixelSize;  // the glyph cache is kept while the size stays
  }
  return m.font;
}

bool FontLibrary::provides(TTF_Font* font, char32_t cp) const {
  return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)) != 0;
}

void FontLibrary::shutdown() {
  // The order matters: the worker must be done before its fonts can be closed, and every font must
  // be closed before TTF_Quit.
  joinPrefetch();
  for (auto& [key, font] : open_)
    if (font) TTF_CloseFont(font);
  open_.clear();
  for (auto& [key, m] : measuring_) TTF_CloseFont(m.font);
  measuring_.clear();
  if (ttfReady_) TTF_Quit();
  ttfReady_ = false;
  // The game is fontconfig's only user, so its configuration can go with the fonts.
  faces_.clear();
  table_.reset();
#ifdef BM_FONTCONFIG
  if (fcReady_) FcFini();
#endif
  // patterns_ is kept, so mapped names survive and a later face() call rebuilds the rest. A second
  // shutdown(), as from the destructor, finds nothing left to close.
  fcReady_ = false;
}

bool fontHasGlyphs(std::string_view fontName, std::string_view text, bool withFallback) {
  FontLibrary& lib = FontLibrary::instance();
  const FontFace* f = lib.face(fontName);
  // Which glyphs a font has does not depend on its size; one fixed size lets repeated checks reuse
  // the same open font.
  TTF_Font* primary = f ? lib.open(*f, 16) : nullptr;
  if (!primary) return false;
  TTF_Font* fallback = nullptr;
  if (withFallback)
    if (const FontFace* fb = lib.fallbackFace()) fallback = lib.open(*fb, 16);
  for (char32_t cp : utf8::decode(text)) {
    // Spaces, line breaks and tabs pass even if the font has no glyph for them.
    if (cp == ' ' || cp == '\n' || cp == '\t') continue;
    if (lib.provides(primary, cp)) continue;
    if (fallback && lib.provides(fallback, cp)) continue;
    return false;
  }
  // Empty text ends here too, so it counts as covered once the primary font has opened.
  return true;
}

}  // namespace eng::ui
