#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Quenbrook {

// Reads the fields of one JSON object into typed values, checking each type. A field of another
// type is refused: the value keeps what it held and one fault names the place and the field, e.g.
// `config/GameSettings.json: field "Deadline" is a string, not a number`. Faults never quote a
// value, so the reader serves files that hold secrets too. Nothing here throws.
class JsonFields {
public:
    // Whether a missing field is a fault (a record that must be whole) or reads as the default.
    enum class Missing { Allowed, Fault };

    // `label` starts every fault ("config/sdk_config.json", "L.json: record ID 4"). A value that is
    // not an object has no fields; IsObject says so.
    JsonFields(const nlohmann::json& object, std::string label, Missing missing = Missing::Allowed);
    JsonFields(const JsonFields&) = delete;
    JsonFields& operator=(const JsonFields&) = delete;

    // Faults when the value is not an object (labelled by `what`, e.g. "is a array, not an object").
    bool IsObject();

    // Each reader returns whether it took the field.
    bool Int(const char* name, int& out);
    // Any number; an integer reads as its float.
    bool Float(const char* name, float& out);
    bool Bool(const char* name, bool& out);
    bool String(const char* name, std::string& out);
    // A list whose every entry is a string; a list with another entry is refused whole.
    bool StringList(const char* name, std::vector<std::string>& out);

    // The field itself, for a caller that reads it in its own way; null when missing (a fault when
    // missing fields are). A caller that refuses what it finds says so with WrongType.
    const nlohmann::json* Field(const char* name);
    void WrongType(const char* name, const char* wanted, const nlohmann::json& value);

    // Runs read on the object under `name`, whose faults name its fields as "name.field" and join
    // these faults. False, with a fault, when the field is there but not an object.
    template <typename Read> bool Object(const char* name, Read&& read) {
        const nlohmann::json* value = Field(name);
        if (!value) {
            return false;
        }
        if (!IsObjectValue(*value)) {
            WrongType(name, "an object", *value);
            return false;
        }
        JsonFields nested(*this, *value, name);
        read(nested);
        return true;
    }

    // A fault of this object in its own words, after the label.
    void Fault(const std::string& what);
    const std::vector<std::string>& Faults() const;

    // How a fault names a JSON value's type: "an integer", "a fractional number", "a string", ...
    static std::string TypeName(const nlohmann::json& value);

private:
    JsonFields(JsonFields& parent, const nlohmann::json& object, const char* name);
    static bool IsObjectValue(const nlohmann::json& value);
    std::string FieldName(const char* name) const;

    const nlohmann::json& m_object;
    std::string m_label;
    Missing m_missing;
    // A nested object's faults go to its outermost reader; m_path names the way down to it.
    JsonFields* m_root = this;
    std::string m_path;
    std::vector<std::string> m_faults;
};

} // namespace Quenbrook
