// UI quads are grouped into draw calls by texture and clip without changing what any pixel shows:
// a quad moves into an earlier call only past quads it does not overlap.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/ui_batches.h"

namespace {

struct Q {
  char name;
  float x, y, w, h;
  int texture;  // 0: none
  bool clipped = false;
};

// Builds one UiQuad per layout entry, in the same order, so a quad's index in quads is also its
// index in layout. The corner order runs (x, y), right, down, then back left.
std::string batchesOf(const std::vector<Q>& layout) {
  // Static, so a texture number means the same image pointer within a layout and from one call to
  // the next; 0 gives a null texture.
  static const eng::ImagePtr textures[] = {nullptr, std::make_shared<eng::Image>(), std::make_shared<eng::Image>()};
  std::vector<eng::UiQuad> quads;
  for (const Q& s : layout) {
    eng::UiQuad q;
    q.pos[0] = {s.x, s.y};
    q.pos[1] = {s.x + s.w, s.y};
    q.pos[2] = {s.x + s.w, s.y + s.h};
    q.pos[3] = {s.x, s.y + s.h};
    q.texture = textures[s.texture];
    if (s.clipped) q.clip = glm::vec4(0, 0, 500, 500);
    quads.push_back(q);
  }
  std::vector<const eng::UiQuad*> in;
  // Pointers are taken only once quads is full: a push_back that reallocated would leave earlier
  // ones dangling.
  for (const eng::UiQuad& q : quads) in.push_back(&q);
  // Each batch as its quads' names, batches split by '|'.
  std::string out;
  for (const eng::UiBatch& b : eng::batchUiQuads(in)) {
    if (!out.empty()) out += '|';
    // The batch hands back the same pointers it was given, so subtracting the start of quads
    // recovers the index and with it the name.
    for (const eng::UiQuad* q : b.quads) out += layout[static_cast<std::size_t>(q - quads.data())].name;
  }
  return out;
}

// Expected strings give both the order of calls and the order inside each. In the case of the box
// round both, b spans 5 to 15 and c 100 to 110, so their call's box spans 5 to 110 and covers d at
// 50 to 60; d may not pass it to join a.
TEST(UiBatches, QuadsJoinEarlierCallsOfTheirTextureOnlyPastQuadsTheyDoNotOverlap) {
  struct Case {
    const char* what;
    std::vector<Q> quads;
    const char* batches;
  } cases[] = {
      {"two bars and their fills side by side",
       {{'a', 0, 0, 100, 20, 1}, {'b', 0, 0, 80, 20, 2}, {'c', 200, 0, 100, 20, 1}, {'d', 200, 0, 50, 20, 2}},
       "ac|bd"},
      {"a later quad over an earlier one of another texture keeps its place",
       {{'a', 0, 0, 100, 100, 1}, {'b', 50, 50, 100, 100, 2}, {'c', 120, 120, 10, 10, 1}},
       "a|b|c"},
      {"edges that only touch do not overlap",
       {{'a', 0, 0, 10, 10, 1}, {'b', 10, 0, 10, 10, 2}, {'c', 0, 10, 10, 10, 1}},
       "ac|b"},
      {"a call's box is all its quads': d misses b and c but not the box round both",
       {{'a', 0, 0, 10, 10, 1}, {'b', 5, 5, 10, 10, 2}, {'c', 100, 100, 10, 10, 2}, {'d', 50, 50, 10, 10, 1}},
       "a|bc|d"},
      {"past a quad it misses, back to a call of its texture",
       {{'a', 0, 0, 10, 10, 1}, {'b', 5, 5, 10, 10, 2}, {'c', 100, 100, 10, 10, 1}, {'d', 200, 0, 10, 10, 2}},
       "ac|bd"},
      {"plain colour quads batch together",
       {{'a', 0, 0, 10, 10, 0}, {'b', 20, 0, 10, 10, 1}, {'c', 40, 0, 10, 10, 0}},
       "ac|b"},
      {"a clip of its own is a call of its own",
       {{'a', 0, 0, 10, 10, 1}, {'b', 20, 0, 10, 10, 1, true}, {'c', 40, 0, 10, 10, 1}},
       "ac|b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(batchesOf(c.quads), c.batches);
  }
}

}  // namespace
