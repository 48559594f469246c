// Fuzzes the preference-file reader: whatever it accepts must write back to text that reads as the
// same values (floats bit for bit) and writes again as the same text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/log.h"
#include "engine/io/pref_store.h"

using eng::io::PrefStore;

namespace {
// Both maps are sorted by key, so with equal sizes one walk in step compares them pair by pair.
bool sameValues(const std::map<std::string, PrefStore::Value>& a, const std::map<std::string, PrefStore::Value>& b) {
  if (a.size() != b.size()) return false;
  for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
    // The type check has to come first: std::get<float> below throws if the other value holds
    // another type.
    if (ia->first != ib->first || ia->second.index() != ib->second.index()) return false;
    if (const float* fa = std::get_if<float>(&ia->second)) {
      const float fb = std::get<float>(ib->second);
      // Comparing bytes lets a NaN match itself and tells -0.0 from 0.0, neither of which == would
      // do.
      if (std::memcmp(fa, &fb, sizeof fb) != 0) return false;
    } else if (ia->second != ib->second) {
      return false;
    }
  }
  return true;
}

// Aborting makes the fuzzer keep the input as a crash. It never returns, so callers may
// dereference the parsed result right after the check.
[[noreturn]] void disagree(const char* what, const std::string& input, const std::string& written) {
  std::fprintf(stderr, "prefs round trip: %s\n--- input ---\n%s\n--- written ---\n%s\n", what, input.c_str(),
               written.c_str());
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::setLogQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const auto first = PrefStore::parse(input);
  // Rejected input is a valid outcome; only accepted text has to survive the round trip.
  if (!first) return 0;
  const std::string written = PrefStore::serialize(*first);
  std::string why;
  const auto again = PrefStore::parse(written, &why);
  if (!again) disagree(("written text rejected: " + why).c_str(), input, written);
  if (!sameValues(*first, *again)) disagree("values differ after writing", input, written);
  // Equal values could still be written differently, so the text itself must be stable too.
  if (PrefStore::serialize(*again) != written) disagree("second write differs", input, written);
  return 0;
}
