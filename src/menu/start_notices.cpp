/*
 * Turns a StartDecision into the notice text by listing the unreadable paths and filling them, and
 * any blocked path, into the chosen language's templates.
 */
#include "menu/start_notices.h"

#include "save/start_decision.h"

namespace {
// Fills the first occurrence only; a text without the field comes back unchanged.
std::string replaced(std::string text, const std::string& field, const std::string& value) {
  const std::size_t at = text.find(field);
  if (at != std::string::npos) text.replace(at, field.size(), value);
  return text;
}
}  // namespace

std::string StartNotices::For(const StartDecision& d, bool english) {
  const Texts& t = english ? kEnglish : kChinese;
  std::string files;
  for (const auto& p : d.unreadable) {
    if (d.blocked && p == *d.blocked) continue;  // said below, with what to do about it
    files += (files.empty() ? "" : "\n") + p.string();
  }
  std::string out;
  if (!files.empty()) out = replaced(d.returning ? t.fromBackup : t.unreadable, "{files}", files);
  if (d.blocked) out += (out.empty() ? "" : "\n") + replaced(t.blocked, "{file}", d.blocked->string());
  return out;
}
