#include "game/foundation/content/ContentParse.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"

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

std::string TypeName(const Json& value) {
    if (value.is_number_integer()) {
        return "an integer";
    }
    if (value.is_number()) {
        return "a fractional number";
    }
    return std::string("a ") + value.type_name();
}

// Reads the fields of one record, collecting a fault for each field that is missing
// or of the wrong type. The record is labelled by its ID when that reads, else by its
// position in the list.
class RecordReader {
public:
    RecordReader(const Json& record, const std::string& file, size_t index) : m_record(record) {
        auto id = record.is_object() ? record.find("ID") : record.end();
        if (record.is_object() && id != record.end() && id->is_number_integer()) {
            m_label = fmt::format("{}: record ID {}", file, id->get<long long>());
        } else {
            m_label = fmt::format("{}: record #{}", file, index);
        }
    }

    bool IsObject() {
        if (!m_record.is_object()) {
            Fault(fmt::format("is {}, not an object", TypeName(m_record)));
            return false;
        }
        return true;
    }

    void Int(const char* name, int& out) {
        if (const Json* value = Field(name)) {
            if (!value->is_number_integer()) {
                WrongType(name, "an integer", *value);
            } else if (!FitsInt(*value)) {
                Fault(fmt::format("field \"{}\" is out of range", name));
            } else {
                out = value->get<int>();
            }
        }
    }

    void String(const char* name, std::string& out) {
        if (const Json* value = Field(name)) {
            if (!value->is_string()) {
                WrongType(name, "a string", *value);
            } else {
                out = value->get<std::string>();
            }
        }
    }

    void Bool(const char* name, bool& out) {
        if (const Json* value = Field(name)) {
            if (!value->is_boolean()) {
                WrongType(name, "true or false", *value);
            } else {
                out = value->get<bool>();
            }
        }
    }

    void StringList(const char* name, std::vector<std::string>& out) {
        if (const Json* value = Field(name)) {
            if (!value->is_array()) {
                WrongType(name, "a list of strings", *value);
                return;
            }
            for (size_t i = 0; i < value->size(); ++i) {
                if (!(*value)[i].is_string()) {
                    Fault(fmt::format("field \"{}\" entry {} is {}, not a string", name, i,
                                      TypeName((*value)[i])));
                    return;
                }
                out.push_back((*value)[i].get<std::string>());
            }
        }
    }

    void Fault(const std::string& what) { m_faults.push_back(m_label + ": " + what); }

    std::vector<std::string>& Faults() { return m_faults; }

private:
    const Json* Field(const char* name) {
        auto it = m_record.find(name);
        if (it == m_record.end()) {
            Fault(fmt::format("missing field \"{}\"", name));
            return nullptr;
        }
        return &*it;
    }

    void WrongType(const char* name, const char* wanted, const Json& value) {
        Fault(fmt::format("field \"{}\" is {}, not {}", name, TypeName(value), wanted));
    }

    const Json& m_record;
    std::string m_label;
    std::vector<std::string> m_faults;
};

// The list under `key` of a top-level object, or null with a fault.
const Json* TopList(const Json& json, const char* key, const std::string& file,
                    std::vector<std::string>& faults) {
    if (!json.is_object()) {
        faults.push_back(
            fmt::format("{}: the file holds {}, not an object with \"{}\"", file, TypeName(json), key));
        return nullptr;
    }
    auto it = json.find(key);
    if (it == json.end() || !it->is_array()) {
        faults.push_back(fmt::format("{}: \"{}\" is missing or not a list", file, key));
        return nullptr;
    }
    return &*it;
}

template <typename T, typename ReadRecord>
Parsed<std::vector<T>> ParseList(const Json& json, const char* key, const std::string& file,
                                 ReadRecord readRecord) {
    Parsed<std::vector<T>> parsed;
    try {
        const Json* list = TopList(json, key, file, parsed.Faults);
        if (!list) {
            return parsed;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            RecordReader reader((*list)[i], file, i);
            T record;
            if (reader.IsObject()) {
                readRecord(reader, record);
            }
            if (reader.Faults().empty()) {
                parsed.Value.push_back(std::move(record));
            } else {
                parsed.Faults.insert(parsed.Faults.end(), reader.Faults().begin(), reader.Faults().end());
            }
        }
    } catch (const Json::exception& error) {
        // The checks above should leave nothing to throw; a library surprise still stays here.
        parsed.Faults.push_back(fmt::format("{}: unreadable: {}", file, error.what()));
    }
    return parsed;
}

} // namespace

Parsed<LevelConfig> ParseLevelConfig(const nlohmann::json& json, const std::string& file) {
    Parsed<std::vector<LevelItem>> items =
        ParseList<LevelItem>(json, "LevelList", file, [](RecordReader& reader, LevelItem& item) {
            reader.Int("ID", item.ID);
            reader.Int("Chapter", item.Chapter);
            reader.Int("Level", item.Level);
            reader.Int("Order", item.Order);
            reader.String("Tips", item.Tips);
            reader.StringList("Answer", item.Answer);
            reader.Int("Diamond", item.Diamond);
            reader.String("ImageTips", item.ImageTips);
            reader.String("Ref", item.Ref);
        });
    Parsed<LevelConfig> parsed;
    parsed.Value.LevelList = std::move(items.Value);
    parsed.Faults = std::move(items.Faults);
    return parsed;
}

Parsed<std::vector<Country>> ParseCountries(const nlohmann::json& json, const std::string& file) {
    return ParseList<Country>(json, "Countries", file, [](RecordReader& reader, Country& country) {
        reader.Int("ID", country.ID);
        int type = 0;
        size_t faultsBefore = reader.Faults().size();
        reader.Int("CountryType", type);
        if (reader.Faults().size() == faultsBefore) {
            if (std::optional<CountryType> known = CountryTypeFromInt(type)) {
                country.CountryType = *known;
            } else {
                reader.Fault(fmt::format("field \"CountryType\" is {}, which names no language", type));
            }
        }
        reader.String("EnglishName", country.EnglishName);
        reader.String("LOGOImage", country.LOGOImage);
        reader.String("LevelWordData", country.LevelWordData);
        reader.StringList("AllImage", country.AllImage);
        reader.Bool("GuideEnabled", country.GuideEnabled);
        reader.Bool("ChallengeEnbled", country.ChallengeEnbled);
        reader.String("ChallengeConfigData", country.ChallengeConfigData);
        reader.String("NamesData", country.NamesData);
        reader.Bool("InfiniteEnabled", country.InfiniteEnabled);
        reader.String("InfiniteConfigData", country.InfiniteConfigData);
    });
}

std::shared_ptr<const LevelConfig> LoadLevelConfig(AssetStore& assets, const std::string& name) {
    const nlohmann::json* json = assets.LoadConfig(name);
    if (!json) {
        return nullptr; // the store has said why
    }
    Parsed<LevelConfig> parsed = ParseLevelConfig(*json, "config/" + name + ".json");
    if (!parsed.Ok()) {
        for (const std::string& fault : parsed.Faults) {
            Log::Write("[Catalogue] " + fault);
        }
        Log::Format("[Catalogue] level list '{}' refused ({} faults)", name, parsed.Faults.size());
        return nullptr;
    }
    return std::make_shared<const LevelConfig>(std::move(parsed.Value));
}

} // namespace Quenbrook
