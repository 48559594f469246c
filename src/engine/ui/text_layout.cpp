/*
 * Turns a string into measured lines and those lines into a picture. The layout splits the text
 * into tokens, packs them greedily into lines and measures each candidate line; the drawing step
 * then places the finished lines. Measuring and drawing both cut a line into runs of one font
 * through the same helper, so the widths agree with the pen positions. The fallback font is opened
 * by the first character that needs it, which is why line metrics are taken only after all lines
 * have been measured.
 */
#include "engine/ui/text_layout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/font_library.h"
#include "engine/ui/utf8.h"

namespace eng::ui {
namespace {

bool isSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// Characters after which, and before which, a line may break without a space.
bool isCjk(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Punctuation that must not begin a line; it stays with the character before it.
bool noLineStart(char32_t cp) {
  static constexpr char32_t kList[] = {0xFF0C, 0x3002, 0xFF01, 0xFF1F, 0x3001, 0xFF1B, 0xFF1A, 0xFF09, 0x300D, 0x300F,
                                       0x3011, 0x2026, ',',    '.',    '!',    '?',    ';',    ':',    ')'};
  return std::find(std::begin(kList), std::end(kList), cp) != std::end(kList);
}

enum class TokenKind { Word, Space, Newline };
struct Token {
  TokenKind kind;
  std::size_t start, end;
};

// Cuts the string into byte ranges that follow one another without gaps, so "ab cd" becomes a word
// 0-2, a space 2-3 and a word 3-5. Layout relies on this to map lines back to source bytes.
std::vector<Token> tokenise(std::string_view s) {
  std::vector<Token> out;
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t start = i;
    const char32_t cp = utf8::next(s, i);
    if (cp == '\n') {
      out.push_back({TokenKind::Newline, start, i});
      continue;
    }
    if (isSpace(cp)) {
      std::size_t j = i;
      while (j < s.size()) {
        std::size_t k = j;
        // k looks one character ahead; j moves on only once that character is accepted.
        if (!isSpace(utf8::next(s, k))) break;
        j = k;
      }
      out.push_back({TokenKind::Space, start, j});
      i = j;
      continue;
    }
    // A word runs to the next space, new line or CJK character; a CJK character is a word of its
    // own. Closing punctuation joins the word before it either way.
    std::size_t j = i;
    const bool cjk = isCjk(cp);
    while (j < s.size()) {
      std::size_t k = j;
      const char32_t c = utf8::next(s, k);
      if (c == '\n' || isSpace(c)) break;
      // A CJK character ends before anything but closing punctuation, a Latin word also before a
      // CJK character: "ab中。c" gives "ab", "中。" and "c".
      if (!noLineStart(c) && (cjk || isCjk(c))) break;
      j = k;
    }
    out.push_back({TokenKind::Word, start, j});
    i = j;
  }
  return out;
}

std::string_view trimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

TextLayouter::TextLayouter(const TextLayoutStyle& style) : style_(style) {
  FontLibrary& lib = FontLibrary::instance();
  if (style_.face)
    primary_ = style_.measureOnly ? lib.measuring(*style_.face, style_.pixelSize, style_.bold, style_.italic)
                                  : lib.open(*style_.face, style_.pixelSize, style_.bold, style_.italic);
  const FontFace* fb = lib.fallbackFace();
  // A fallback that is the very face of the style could add no characters, so it is not kept.
  if (fb && (!style_.face || fb->file != style_.face->file || fb->index != style_.face->index)) fallbackFace_ = fb;
  // The fallback opens only once a character needs it (each size is a font of its own, and most
  // labels never leave the primary face); without a primary it stands in at once.
  if (!primary_) {
    primary_ = fallback();
    // Once the fallback serves as primary it must not count as a second font as well. The tried
    // flag stays set, so later calls get null and every character goes to the primary.
    fallback_ = nullptr;
  }
}

TTF_Font* TextLayouter::fallback() const {
  if (!fallbackTried_ && fallbackFace_) {
    FontLibrary& lib = FontLibrary::instance();
    fallback_ = style_.measureOnly ? lib.measuring(*fallbackFace_, style_.pixelSize, style_.bold, style_.italic)
                                   : lib.open(*fallbackFace_, style_.pixelSize, style_.bold, style_.italic);
  }
  // Set even when opening failed, so a layouter makes at most one attempt.
  fallbackTried_ = true;
  return fallback_;
}

// The primary wins whenever it has the character. If neither font has it, the primary is used too,
// so callers get a font as long as there is a primary.
TTF_Font* TextLayouter::fontFor(char32_t cp) const {
  const FontLibrary& lib = FontLibrary::instance();
  if (lib.provides(primary_, cp)) return primary_;
  TTF_Font* fb = fallback();
  if (!fb) return primary_;
  return lib.provides(fb, cp) ? fb : primary_;
}

// Calls fn for each stretch of one font, in text order. If the primary lacks 中, "ab 中" arrives as
// "ab " and "中". Leading spaces have no run to join and pick a font like other characters.
template <typename Fn>
void TextLayouter::forEachRun(std::string_view text, Fn fn) const {
  std::size_t i = 0, runStart = 0;
  TTF_Font* runFont = nullptr;
  while (i < text.size()) {
    const std::size_t at = i;
    const char32_t cp = utf8::next(text, i);
    // Spaces take the font of the run they sit in, so they never split one.
    TTF_Font* f = isSpace(cp) && runFont ? runFont : fontFor(cp);
    if (f != runFont) {
      if (runFont && at > runStart) fn(runFont, text.substr(runStart, at - runStart));
      runFont = f;
      runStart = at;
    }
  }
  if (runFont && text.size() > runStart) fn(runFont, text.substr(runStart));
}

int TextLayouter::measure(std::string_view text) const {
  if (!primary_) return 0;
  int total = 0;
  forEachRun(utf8::sanitise(text), [&](TTF_Font* f, std::string_view run) {
    int w = 0, h = 0;
    // The run is a view into a longer string, and SDL_ttf needs a terminated one, hence the copy.
    // A run that can't be sized adds nothing.
    if (TTF_SizeUTF8(f, std::string(run).c_str(), &w, &h) == 0) total += w;
  });
  return total;
}

TextLayoutResult TextLayouter::layout(std::string_view text) const {
  TextLayoutResult r;
  if (!primary_) return r;
  r.ok = true;
  const std::vector<Token> tokens = tokenise(text);
  // A width of zero or less turns wrapping off, as no word could fit in it.
  const bool wrap = style_.wrap && style_.wrapWidth > 0;

  TextLayoutLine cur;
  // Trailing spaces and tabs don't count, so they can't push a line over the limit.
  auto width = [&](std::string_view s) { return measure(trimRight(s)); };
  // Only the text is trimmed; the source range still covers the spaces dropped from the end.
  auto push = [&]() {
    cur.width = width(cur.text);
    cur.text = std::string(trimRight(cur.text));
    r.lines.push_back(cur);
    cur = TextLayoutLine{};
  };
  auto startAt = [&](std::size_t pos) { cur.sourceStart = cur.sourceEnd = pos; };
  for (const Token& t : tokens) {
    const std::string_view piece = text.substr(t.start, t.end - t.start);
    // Pushes even an empty line, so blank lines survive. The newline byte belongs to neither
    // line's range: "a\nb" gives 0-1 and 2-3.
    if (t.kind == TokenKind::Newline) {
      push();
      startAt(t.end);
      continue;
    }
    const bool lineEmpty = trimRight(cur.text).empty();
    if (!wrap || width(cur.text + std::string(piece)) <= style_.wrapWidth) {
      cur.text += piece;
      cur.sourceEnd = t.end;
      continue;
    }
    // Since the width ignores trailing spaces and tabs, this is reached by a wide ideographic
    // space, or after a single character that is already wider than the limit.
    if (t.kind == TokenKind::Space) {
      // The break falls here; spaces at a wrap are dropped.
      if (!lineEmpty) {
        cur.sourceEnd = t.end;
        push();
      }
      startAt(t.end);
      continue;
    }
    if (!lineEmpty) {
      push();
      startAt(t.start);
    }
    // The word alone: fits on the fresh line, or is cut between characters.
    if (width(std::string(piece)) <= style_.wrapWidth) {
      cur.text += piece;
      cur.sourceEnd = t.end;
      continue;
    }
    // With a limit of 30 and characters 12 wide, "abcde" becomes "ab", "cd" and "e". A cut needs
    // something on the line already, so a character wider than the limit still gets a line instead
    // of leaving empty ones. The last piece stays open for the next token.
    std::size_t i = t.start;
    while (i < t.end) {
      std::size_t j = i;
      utf8::next(text, j);
      const std::string_view ch = text.substr(i, j - i);
      if (!trimRight(cur.text).empty() && width(cur.text + std::string(ch)) > style_.wrapWidth) {
        push();
        startAt(i);
      }
      cur.text += ch;
      cur.sourceEnd = j;
      i = j;
    }
  }
  // The open line is pushed whatever it holds, so an empty string yields one empty line with a
  // font's height.
  push();

  // One line's metrics come from the fonts the text actually uses, so Latin-only labels keep the
  // Latin font's spacing.
  bool usesFallback = false;
  // An opened fallback may still lack the character that asked for it, so the runs are checked for
  // real use.
  if (fallback_)
    for (const auto& l : r.lines)
      forEachRun(l.text, [&](TTF_Font* f, std::string_view) { usesFallback |= f == fallback_; });
  int ascent = TTF_FontAscent(primary_), descent = TTF_FontDescent(primary_), skip = TTF_FontLineSkip(primary_);
  if (usesFallback) {
    ascent = std::max(ascent, TTF_FontAscent(fallback_));
    // SDL_ttf gives descents as negative numbers; the smaller one reaches lower.
    descent = std::min(descent, TTF_FontDescent(fallback_));
    skip = std::max(skip, TTF_FontLineSkip(fallback_));
  }
  r.ascent = ascent;
  r.fontHeight = ascent - descent;
  r.lineStep = static_cast<int>(std::lround(static_cast<float>(skip) * style_.lineSpacing));
  const int n = static_cast<int>(r.lines.size());
  // The last line adds its font height, not a full step: three lines with step 30 and height 25
  // take 2 * 30 + 25 = 85.
  r.height = std::max(0, (n - 1) * r.lineStep + r.fontHeight);
  for (const auto& l : r.lines) r.width = std::max(r.width, l.width);
  return r;
}

ImagePtr TextLayouter::rasterise(const TextLayoutResult& lay, HorizontalAlign align) const {
  auto img = std::make_shared<Image>();
  img->width = std::max(1, lay.width);
  img->height = std::max(1, lay.height);
  img->rgba.assign(static_cast<std::size_t>(img->width) * static_cast<std::size_t>(img->height) * 4, 0);
  // White everywhere; coverage goes to alpha, and the quad colour tints it.
  for (std::size_t i = 0; i < img->rgba.size(); i += 4) img->rgba[i] = img->rgba[i + 1] = img->rgba[i + 2] = 255;
  if (!primary_) return img;
  const SDL_Color white{255, 255, 255, 255};
  for (std::size_t li = 0; li < lay.lines.size(); ++li) {
    const TextLayoutLine& line = lay.lines[li];
    // Lines align within the widest line, not the wrap width: a line of 60 in a block of 100
    // starts at 0, 20 or 40.
    const int free = lay.width - line.width;
    int pen = align == HorizontalAlign::Left ? 0 : align == HorizontalAlign::Center ? free / 2 : free;
    const int top = static_cast<int>(li) * lay.lineStep;
    forEachRun(line.text, [&](TTF_Font* f, std::string_view run) {
      const std::string s(run);
      int w = 0, h = 0;
      TTF_SizeUTF8(f, s.c_str(), &w, &h);
      SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), white);
      if (surf) {
        // Puts all runs on one baseline: with a line ascent of 20, a font whose ascent is 15
        // starts 5 pixels lower.
        const int oy = top + lay.ascent - TTF_FontAscent(f);
        const Uint32 amask = surf->format->Amask;
        const int ashift = surf->format->Ashift;
        SDL_LockSurface(surf);
        for (int y = 0; y < surf->h; ++y) {
          const int ty = oy + y;
          if (ty < 0 || ty >= img->height) continue;
          // The pitch counts bytes and may include padding, so rows are stepped in bytes before
          // the cast.
          const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surf->pixels) + y * surf->pitch);
          for (int x = 0; x < surf->w; ++x) {
            const int tx = pen + x;
            if (tx < 0 || tx >= img->width) continue;
            const auto a = static_cast<uint8_t>((row[x] & amask) >> ashift);
            uint8_t& dst = img->rgba[(static_cast<std::size_t>(ty) * static_cast<std::size_t>(img->width) +
                                      static_cast<std::size_t>(tx)) *
                                         4 +
                                     3];
            // Glyph boxes of neighbouring runs may overlap; keeping the larger alpha stops one
            // run's empty pixels from erasing the other.
            dst = std::max(dst, a);
          }
        }
        SDL_UnlockSurface(surf);
        SDL_FreeSurface(surf);
      }
      // Advances by the measured width even when nothing was rendered, which keeps later runs
      // where the layout expects them.
      pen += w;
    });
  }
  return img;
}

}  // namespace eng::ui
