#include "game/faith/FaithContentCheck.h"

#include <set>

#include <fmt/format.h>

#include "game/faith/FaithDataConfig.h"
#include "game/faith/FaithManager.h"
#include "game/foundation/text/LanguageManager.h"

namespace Quenbrook {

namespace {

// The codes of the text table the guide figure's lines must have.
constexpr const char* kLineLanguages[] = {"ES", "EN"};

void CheckNpcLines(const std::map<std::string, nlohmann::json>& configs, std::vector<std::string>& faults) {
    const std::string file = fmt::format("config/{}.json", LanguageManager::TextConfigAsset);
    auto table = configs.find(LanguageManager::TextConfigAsset);
    if (table == configs.end()) {
        faults.push_back(file + ": missing, so the guide figure has no lines");
        return;
    }
    // Keys with a text that is set, per language.
    std::map<std::string, std::set<std::string>> set;
    const nlohmann::json* texts =
        table->second.is_object() && table->second.contains("Texts") ? &table->second["Texts"] : nullptr;
    if (texts && texts->is_array()) {
        for (const nlohmann::json& entry : *texts) {
            if (!entry.is_object() || !entry.contains("Key") || !entry["Key"].is_string()) {
                continue;
            }
            for (const char* code : kLineLanguages) {
                if (entry.contains(code) && entry[code].is_string() &&
                    !entry[code].get<std::string>().empty()) {
                    set[code].insert(entry["Key"].get<std::string>());
                }
            }
        }
    }
    for (int n = 1; n <= FaithManager::kNpcLineCount; ++n) {
        const std::string key = fmt::format("common_dialog_{}", n);
        for (const char* code : kLineLanguages) {
            if (!set[code].contains(key)) {
                faults.push_back(
                    fmt::format("{}: the guide figure's line \"{}\" has no {} text", file, key, code));
            }
        }
    }
}

} // namespace

void CheckFaithContent(const std::map<std::string, nlohmann::json>& configs,
                       std::vector<std::string>& faults) {
    auto config = configs.find(FaithDataConfig::kAssetName);
    if (config == configs.end()) {
        faults.push_back(std::string(FaithDataConfig::kFile) + ": missing, so the faith progression is off");
    } else {
        FaithDataConfig::Parse(config->second, faults);
    }
    CheckNpcLines(configs, faults);
}

} // namespace Quenbrook
