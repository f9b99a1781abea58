#include "game/services/EventFields.h"

#include <fmt/format.h>

namespace Quenbrook {

std::string FieldText(const EventFields& value) {
    switch (value.type()) {
    case EventFields::value_t::string:
        return value.get<std::string>();
    case EventFields::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case EventFields::value_t::number_integer:
        return std::to_string(value.get<int64_t>());
    case EventFields::value_t::number_unsigned:
        return std::to_string(value.get<uint64_t>());
    case EventFields::value_t::number_float:
        return fmt::format("{}", value.get<double>());
    case EventFields::value_t::null:
        return "";
    default:
        return value.dump(-1, ' ', false, EventFields::error_handler_t::replace);
    }
}

TextPairs ToTextPairs(const EventFields& fields) {
    TextPairs pairs;
    if (!fields.is_object()) {
        return pairs;
    }
    for (const auto& [key, value] : fields.items()) {
        pairs.emplace_back(key, FieldText(value));
    }
    return pairs;
}

EventFields FromTextPairs(const TextPairs& pairs) {
    EventFields object = EventFields::object();
    for (const auto& [key, value] : pairs) {
        object[key] = value;
    }
    return object;
}

} // namespace Quenbrook
