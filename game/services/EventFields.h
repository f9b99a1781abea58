#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Quenbrook {

// An analytics event's fields in the order the caller gave them; values are ints, floats, texts
// or bools.
using EventFields = nlohmann::ordered_json;
// The form the analytics services take: every value already text, order kept.
using TextPairs = std::vector<std::pair<std::string, std::string>>;

// A field value as the services see it: texts as they are, numbers in their shortest exact form,
// bools as "true"/"false".
std::string FieldText(const EventFields& value);
TextPairs ToTextPairs(const EventFields& fields);
EventFields FromTextPairs(const TextPairs& pairs);

} // namespace Quenbrook
