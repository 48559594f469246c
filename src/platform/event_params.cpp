/*
 * Serialises an analytics record through an ordered JSON object, so members keep insertion order.
 */
#include "platform/event_params.h"

#include <nlohmann/json.hpp>

std::string EventParams::ToJson() const {
  nlohmann::ordered_json j;
  j["page"] = page;
  j["btn_name"] = btn_name;
  j["btn_type"] = btn_type;
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
