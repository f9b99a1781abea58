#include "game/foundation/content/ContentParse.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/JsonFields.h"
#include "engine/core/Log.h"
#include "game/foundation/content/JsonListStream.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Quenbrook {

namespace {

using Json = nlohmann::json;

// What the answer board can show: a question of one answer is no question, and a fifth answer
// has no button. The content validator asks shipped questions for exactly four.
constexpr size_t kFewestAnswers = 2;
constexpr size_t kMostAnswers = 4;

// A record of a list, labelled by its ID when that reads, else by its position in the list. Every
// field must be there.
std::string RecordLabel(const Json& record, const std::string& file, size_t index) {
    auto id = record.is_object() ? record.find("ID") : record.end();
    if (record.is_object() && id != record.end() && id->is_number_integer()) {
        return fmt::format("{}: record ID {}", file, id->get<long long>());
    }
    return fmt::format("{}: record #{}", file, index);
}

// The list under `key` of a top-level object, or null with a fault.
const Json* TopList(const Json& json, const char* key, const std::string& file,
                    std::vector<std::string>& faults) {
    if (!json.is_object()) {
        faults.push_back(fmt::format("{}: the file holds {}, not an object with \"{}\"", file,
                                     JsonFields::TypeName(json), key));
        return nullptr;
    }
    auto it = json.find(key);
    if (it == json.end() || !it->is_array()) {
        faults.push_back(fmt::format("{}: \"{}\" is missing or not a list", file, key));
        return nullptr;
    }
    return &*it;
}

// One record of a list: kept when it reads whole, else its faults.
template <typename T, typename ReadRecord>
void ReadListRecord(const Json& element, const std::string& file, size_t index, ReadRecord& readRecord,
                    Parsed<std::vector<T>>& parsed) {
    JsonFields reader(element, RecordLabel(element, file, index), JsonFields::Missing::Fault);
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
            ReadListRecord((*list)[i], file, i, readRecord, parsed);
        }
    } catch (const Json::exception& error) {
        // The checks above should leave nothing to throw; a library surprise still stays here.
        parsed.Faults.push_back(fmt::format("{}: unreadable: {}", file, error.what()));
    }
    return parsed;
}

constexpr const char* kLevelListKey = "LevelList";

void ReadLevelItem(JsonFields& reader, LevelItem& item) {
    reader.Int("ID", item.ID);
    reader.Int("Chapter", item.Chapter);
    reader.Int("Level", item.Level);
    reader.Int("Order", item.Order);
    reader.String("Tips", item.Tips);
    if (reader.StringList("Answer", item.Answer) &&
        (item.Answer.size() < kFewestAnswers || item.Answer.size() > kMostAnswers)) {
        reader.Fault(fmt::format("{} answers; the answer board holds {} to {}", item.Answer.size(),
                                 kFewestAnswers, kMostAnswers));
    }
    reader.Int("Diamond", item.Diamond);
    reader.String("ImageTips", item.ImageTips);
    reader.String("Ref", item.Ref);
}

} // namespace

Parsed<LevelConfig> ParseLevelConfigText(std::span<const uint8_t> text, const std::string& file,
                                         const std::function<void(nlohmann::json&)>& eachRecord) {
    Parsed<std::vector<LevelItem>> items;
    JsonListStream::Result read;
    try {
        read = JsonListStream::Read(text, kLevelListKey, [&](Json& element, size_t index) {
            if (eachRecord) {
                eachRecord(element);
            }
            ReadListRecord(element, file, index, ReadLevelItem, items);
        });
    } catch (const Json::exception& error) {
        items.Faults.push_back(fmt::format("{}: unreadable: {}", file, error.what()));
    }
    Parsed<LevelConfig> parsed;
    switch (read.outcome) {
    case JsonListStream::Outcome::NotJson:
        parsed.Faults.push_back(file + ": not JSON");
        return parsed;
    case JsonListStream::Outcome::NotAnObject:
        parsed.Faults.push_back(fmt::format("{}: the file holds {}, not an object with \"{}\"", file,
                                            read.topType, kLevelListKey));
        return parsed;
    case JsonListStream::Outcome::NoList:
        parsed.Faults.push_back(fmt::format("{}: \"{}\" is missing or not a list", file, kLevelListKey));
        return parsed;
    case JsonListStream::Outcome::Read:
        break;
    }
    parsed.Value.LevelList = std::move(items.Value);
    parsed.Faults = std::move(items.Faults);
    return parsed;
}

Parsed<LevelConfig> ParseLevelConfig(const nlohmann::json& json, const std::string& file) {
    Parsed<std::vector<LevelItem>> items = ParseList<LevelItem>(json, kLevelListKey, file, ReadLevelItem);
    Parsed<LevelConfig> parsed;
    parsed.Value.LevelList = std::move(items.Value);
    parsed.Faults = std::move(items.Faults);
    return parsed;
}

Parsed<std::vector<Country>> ParseCountries(const nlohmann::json& json, const std::string& file) {
    return ParseList<Country>(json, "Countries", file, [](JsonFields& reader, Country& country) {
        reader.Int("ID", country.ID);
        int type = 0;
        if (reader.Int("CountryType", type)) {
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
    std::string text;
    if (!assets.ReadConfigText(name, text)) {
        return nullptr; // the store has said why
    }
    // Read a record at a time: a level list is the longest configuration there is.
    Parsed<LevelConfig> parsed = ParseLevelConfigText(
        {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, "config/" + name + ".json");
    if (!parsed.Ok()) {
        for (const std::string& fault : parsed.Faults) {
            Log::Write("[Catalogue] " + fault);
        }
        Log::Format("[Catalogue] level list '{}' refused ({} faults)", name, parsed.Faults.size());
        return nullptr;
    }
    if (parsed.Value.LevelList.empty()) {
        Log::Format("[Catalogue] level list '{}' holds no questions; there is nothing to play", name);
        return nullptr;
    }
    return std::make_shared<const LevelConfig>(std::move(parsed.Value));
}

} // namespace Quenbrook
