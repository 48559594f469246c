#pragma once
// One analytics record: the screen, what was done there, and a one-character category.
#include <string>
#include <utility>

struct EventParams {
  std::string page;
  std::string btn_name;
  std::string btn_type;

  EventParams() = default;
  EventParams(std::string _page, std::string _btn_name, std::string _btn_type)
      : page(std::move(_page)), btn_name(std::move(_btn_name)), btn_type(std::move(_btn_type)) {}

  // Compact JSON with the three members in field order, correctly escaped, e.g.
  // {"page":"page","btn_name":"shop","btn_type":"0"}. Non-ASCII text stays UTF-8; bytes that are
  // not valid UTF-8 become U+FFFD rather than failing the report.
  std::string ToJson() const;

  bool operator==(const EventParams&) const = default;
};
