#pragma once
// One analytics record: the screen, what was done there, and a one-character category.
#include <string>

struct EventParams {
  std::string page;
  std::string btn_name;
  std::string btn_type;

  EventParams() = default;
  EventParams(std::string _page, std::string _btn_name, std::string _btn_type)
      : page(std::move(_page)), btn_name(std::move(_btn_name)), btn_type(std::move(_btn_type)) {}

  // Compact JSON with the three members in field order, correctly escaped.
  std::string ToJson() const;
};
