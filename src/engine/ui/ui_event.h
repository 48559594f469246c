#pragma once
// A list of listeners, as buttons and fields offer them (onClick, onEndEdit). Listeners may add
// or remove listeners while the event runs; the change applies from the next invoke.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace eng::ui {

template <typename... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  int addListener(Listener fn) {
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(fn));
    return id;
  }
  void removeListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [&](const auto& p) { return p.first == id; }),
                     listeners_.end());
  }
  void removeAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  void invoke(Args... args) const {
    const auto snapshot = listeners_;
    for (const auto& [id, fn] : snapshot)
      if (fn) fn(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

}  // namespace eng::ui
