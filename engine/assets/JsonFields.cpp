#include "engine/assets/JsonFields.h"

#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Quenbrook {

namespace {

using Json = nlohmann::json;

bool FitsInt(const Json& value) {
    constexpr long long low = std::numeric_limits<int>::min();
    constexpr long long high = std::numeric_limits<int>::max();
    if (value.is_number_unsigned()) {
        return value.get<unsigned long long>() <= static_cast<unsigned long long>(high);
    }
    long long number = value.get<long long>();
    return number >= low && number <= high;
}

} // namespace

JsonFields::JsonFields(const Json& object, std::string label, Missing missing)
    : m_object(object), m_label(std::move(label)), m_missing(missing) {}

JsonFields::JsonFields(JsonFields& parent, const Json& object, const char* name)
    : m_object(object), m_label(parent.m_label), m_missing(parent.m_missing), m_root(parent.m_root),
      m_path(parent.FieldName(name) + ".") {}

std::string JsonFields::TypeName(const Json& value) {
    if (value.is_number_integer()) {
        return "an integer";
    }
    if (value.is_number()) {
        return "a fractional number";
    }
    return std::string("a ") + value.type_name();
}

bool JsonFields::IsObjectValue(const Json& value) {
    return value.is_object();
}

bool JsonFields::IsObject() {
    if (!m_object.is_object()) {
        Fault(fmt::format("is {}, not an object", TypeName(m_object)));
        return false;
    }
    return true;
}

std::string JsonFields::FieldName(const char* name) const {
    return m_path + name;
}

const Json* JsonFields::Field(const char* name) {
    if (!m_object.is_object()) {
        return nullptr;
    }
    auto it = m_object.find(name);
    if (it == m_object.end()) {
        if (m_missing == Missing::Fault) {
            Fault(fmt::format("missing field \"{}\"", FieldName(name)));
        }
        return nullptr;
    }
    return &*it;
}

void JsonFields::WrongType(const char* name, const char* wanted, const Json& value) {
    Fault(fmt::format("field \"{}\" is {}, not {}", FieldName(name), TypeName(value), wanted));
}

void JsonFields::Fault(const std::string& what) {
    m_root->m_faults.push_back(m_label + ": " + what);
}

const std::vector<std::string>& JsonFields::Faults() const {
    return m_root->m_faults;
}

namespace {

// The field when it is there and of the type isType checks; else null, with the fault of a
// wrong type.
const Json* Typed(JsonFields& fields, const char* name, bool (Json::*isType)() const noexcept,
                  const char* wanted) {
    const Json* value = fields.Field(name);
    if (value && !(value->*isType)()) {
        fields.WrongType(name, wanted, *value);
        return nullptr;
    }
    return value;
}

} // namespace

bool JsonFields::Int(const char* name, int& out) {
    const Json* value = Typed(*this, name, &Json::is_number_integer, "an integer");
    if (!value) {
        return false;
    }
    if (!FitsInt(*value)) {
        Fault(fmt::format("field \"{}\" is out of range", FieldName(name)));
        return false;
    }
    out = value->get<int>();
    return true;
}

bool JsonFields::Float(const char* name, float& out) {
    const Json* value = Typed(*this, name, &Json::is_number, "a number");
    if (value) {
        out = value->get<float>();
    }
    return value != nullptr;
}

bool JsonFields::Bool(const char* name, bool& out) {
    const Json* value = Typed(*this, name, &Json::is_boolean, "true or false");
    if (value) {
        out = value->get<bool>();
    }
    return value != nullptr;
}

bool JsonFields::String(const char* name, std::string& out) {
    const Json* value = Typed(*this, name, &Json::is_string, "a string");
    if (value) {
        out = value->get<std::string>();
    }
    return value != nullptr;
}

bool JsonFields::StringList(const char* name, std::vector<std::string>& out) {
    const Json* value = Typed(*this, name, &Json::is_array, "a list of strings");
    if (!value) {
        return false;
    }
    std::vector<std::string> list;
    for (size_t i = 0; i < value->size(); ++i) {
        const Json& entry = (*value)[i];
        if (!entry.is_string()) {
            Fault(fmt::format("field \"{}\" entry {} is {}, not a string", FieldName(name), i,
                              TypeName(entry)));
            return false;
        }
        list.push_back(entry.get<std::string>());
    }
    out = std::move(list);
    return true;
}

} // namespace Quenbrook
