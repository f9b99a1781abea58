#include "game/foundation/text/LanguageTextConfig.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Quenbrook {

namespace {

using Json = nlohmann::json;

constexpr const char* FallbackCode = "EN";

struct KeyRecord {
    std::string Key;
    std::map<std::string, std::string> Texts; // by language code
};

// One record, or a fault. Every member but "Key" is a language code with its text.
bool ReadRecord(const Json& record, size_t index, const std::string& file, KeyRecord& out,
                std::vector<std::string>& faults) {
    if (!record.is_object()) {
        faults.push_back(fmt::format("{}: record #{} is not an object", file, index));
        return false;
    }
    auto key = record.find("Key");
    if (key == record.end() || !key->is_string() || key->get<std::string>().empty()) {
        faults.push_back(fmt::format("{}: record #{} has no \"Key\" text", file, index));
        return false;
    }
    out.Key = key->get<std::string>();
    for (auto it = record.begin(); it != record.end(); ++it) {
        if (it.key() == "Key") {
            continue;
        }
        if (!it->is_string()) {
            faults.push_back(
                fmt::format("{}: key \"{}\": the \"{}\" text is not a string", file, out.Key, it.key()));
            return false;
        }
        out.Texts[it.key()] = it->get<std::string>();
    }
    return true;
}

} // namespace

Parsed<LanguageTextConfig> ParseLanguageTextConfig(const nlohmann::json& json, const std::string& file) {
    Parsed<LanguageTextConfig> parsed;
    auto list = json.is_object() ? json.find("Texts") : json.end();
    if (!json.is_object() || list == json.end() || !list->is_array()) {
        parsed.Faults.push_back(fmt::format("{}: \"Texts\" is missing or not a list", file));
        return parsed;
    }

    std::vector<KeyRecord> records;
    std::vector<std::string> codes;      // in order of first use
    std::map<std::string, size_t> first; // each key's first record
    for (size_t i = 0; i < list->size(); ++i) {
        KeyRecord record;
        if (!ReadRecord((*list)[i], i, file, record, parsed.Faults)) {
            continue;
        }
        // Lookups answer a key's first record, so a second one would never be seen.
        if (auto [seen, isNew] = first.emplace(record.Key, i); !isNew) {
            parsed.Faults.push_back(fmt::format("{}: record #{} repeats key \"{}\" of record #{}", file, i,
                                                record.Key, seen->second));
            continue;
        }
        for (const auto& [code, text] : record.Texts) {
            if (std::find(codes.begin(), codes.end(), code) == codes.end()) {
                codes.push_back(code);
            }
        }
        records.push_back(std::move(record));
    }

    for (const std::string& code : codes) {
        CountryText language{code, {}};
        for (const KeyRecord& record : records) {
            auto text = record.Texts.find(code);
            if (text == record.Texts.end()) {
                text = record.Texts.find(FallbackCode);
            }
            if (text != record.Texts.end()) {
                language.CountryTextItemList.push_back({record.Key, text->second});
            }
        }
        parsed.Value.CountryTextList.push_back(std::move(language));
    }
    return parsed;
}

} // namespace Quenbrook
