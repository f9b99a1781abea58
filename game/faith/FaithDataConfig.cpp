#include "game/faith/FaithDataConfig.h"

#include <algorithm>
#include <functional>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/assets/JsonFields.h"
#include "engine/core/Log.h"
#include "game/faith/FaithTypes.h"
#include "game/foundation/content/PropType.h"

namespace Quenbrook {

namespace {

using Json = nlohmann::json;

// Reads the configuration's fields and collects one fault per broken rule.
class Reader {
public:
    explicit Reader(std::vector<std::string>& faults) : m_faults(faults) {}

    void Fault(const std::string& what) {
        m_faults.push_back(fmt::format("{}: {}", FaithDataConfig::kFile, what));
    }

    // Reads a whole record with every field required; its faults join the list.
    template <typename Read> void Record(const Json& json, const std::string& where, Read&& read) {
        const std::string label = where.empty() ? std::string(FaithDataConfig::kFile)
                                                : fmt::format("{}: {}", FaithDataConfig::kFile, where);
        JsonFields fields(json, label, JsonFields::Missing::Fault);
        if (fields.IsObject()) {
            read(fields);
        }
        m_faults.insert(m_faults.end(), fields.Faults().begin(), fields.Faults().end());
    }

    // The entries of a list field, each read by readEntry with its place ("OnlineList entry 2").
    const Json* List(JsonFields& fields, const char* name, const std::string& path) {
        const Json* value = fields.Field(name);
        if (value && !value->is_array()) {
            fields.WrongType(name, "a list", *value);
            return nullptr;
        }
        if (value && value->empty()) {
            Fault(fmt::format("field \"{}\" is an empty list", path));
            return nullptr;
        }
        return value;
    }

    std::vector<int> IntList(JsonFields& fields, const char* name, const std::string& path) {
        std::vector<int> out;
        const Json* list = List(fields, name, path);
        if (!list) {
            return out;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& entry = (*list)[i];
            if (!entry.is_number_integer() || entry.get<long long>() <= 0 ||
                entry.get<long long>() > std::numeric_limits<int>::max()) {
                Fault(fmt::format("field \"{}\" entry {} is not a positive whole number", path, i + 1));
                continue;
            }
            out.push_back(entry.get<int>());
        }
        return out;
    }

    template <typename Read>
    void Records(JsonFields& fields, const char* name, const std::string& path, Read&& read) {
        const Json* list = List(fields, name, path);
        if (!list) {
            return;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            Record((*list)[i], fmt::format("{} entry {}", path, i + 1),
                   [&](JsonFields& entry) { read(entry, i); });
        }
    }

    void Positive(JsonFields& fields, const char* name, const std::string& path, int& out) {
        if (fields.Int(name, out) && out <= 0) {
            Fault(fmt::format("field \"{}\" is {}, not above 0", path, out));
        }
    }

    void NotNegative(JsonFields& fields, const char* name, int& out) {
        if (fields.Int(name, out) && out < 0) {
            Fault(fmt::format("field \"{}\" is {}, below 0", name, out));
        }
    }

    // Tiers with positive conditions and rewards; rising: each condition above the one before.
    std::vector<FaithConditional> Tiers(JsonFields& task, const char* name, bool rising) {
        std::vector<FaithConditional> tiers;
        const std::string path = fmt::format("FaithTask.{}", name);
        Records(task, name, path, [&](JsonFields& entry, size_t i) {
            FaithConditional tier;
            const std::string at = fmt::format("{} entry {}", path, i + 1);
            Positive(entry, "Condition", at + " Condition", tier.Condition);
            Positive(entry, "Reward", at + " Reward", tier.Reward);
            if (rising && !tiers.empty() && tier.Condition <= tiers.back().Condition) {
                Fault(fmt::format("field \"{}\" does not rise: condition {} after {}", path, tier.Condition,
                                  tiers.back().Condition));
            }
            tiers.push_back(tier);
        });
        return tiers;
    }

private:
    std::vector<std::string>& m_faults;
};

bool IsBoxProp(int id) {
    return id == static_cast<int>(PropType::Time) || id == static_cast<int>(PropType::Hint) ||
           id == static_cast<int>(PropType::Delete);
}

void ReadLevels(Reader& reader, JsonFields& root, FaithDataConfig& config) {
    reader.Records(root, "FaithLevelList", "FaithLevelList", [&](JsonFields& entry, size_t i) {
        FaithLevel level;
        entry.Int("Level", level.Level);
        reader.Positive(entry, "Faith", fmt::format("FaithLevelList entry {} Faith", i + 1), level.Faith);
        config.FaithLevelList.push_back(level);
    });
    if (root.Field("FaithLevelList") && !config.FaithLevelList.empty() &&
        static_cast<int>(config.FaithLevelList.size()) != FaithDataConfig::kLevelCount) {
        reader.Fault(fmt::format("field \"FaithLevelList\" has {} levels, not {}",
                                 config.FaithLevelList.size(), FaithDataConfig::kLevelCount));
    }
}

void ReadSlots(Reader& reader, JsonFields& root, FaithDataConfig& config) {
    const bool max = root.Int("PopNumMax", config.PopNumMax);
    const bool faith = root.Int("PopNumFaith", config.PopNumFaith);
    if (max && faith && !(config.PopNumFaith > 0 && config.PopNumFaith <= config.PopNumMax)) {
        reader.Fault(fmt::format("\"PopNumFaith\" is {} with \"PopNumMax\" {}, not within 1 to PopNumMax",
                                 config.PopNumFaith, config.PopNumMax));
    }
    reader.Positive(root, "PopFaithMax", "PopFaithMax", config.PopFaithMax);
    reader.Positive(root, "LevelFaithNum", "LevelFaithNum", config.LevelFaithNum);
    reader.NotNegative(root, "PopNumTask", config.PopNumTask);
    reader.NotNegative(root, "PopFaithMin", config.PopFaithMin);
}

void ReadBox(Reader& reader, JsonFields& root, FaithDataConfig& config) {
    const Json* box = root.Field("FaithBox");
    if (!box) {
        return;
    }
    reader.Record(*box, "FaithBox", [&](JsonFields& fields) {
        config.FaithBox.RandomCoinList = reader.IntList(fields, "RandomCoinList", "FaithBox.RandomCoinList");
        reader.Records(fields, "RandomPropList", "FaithBox.RandomPropList", [&](JsonFields& entry, size_t i) {
            FaithProp prop;
            const std::string at = fmt::format("FaithBox.RandomPropList entry {}", i + 1);
            if (entry.Int("ID", prop.ID) && !IsBoxProp(prop.ID)) {
                reader.Fault(
                    fmt::format("field \"{} ID\" is {}, not a prop of 1001, 1002 or 1004", at, prop.ID));
            }
            reader.Positive(entry, "Count", at + " Count", prop.Count);
            config.FaithBox.RandomPropList.push_back(prop);
        });
    });
}

void ReadCards(Reader& reader, JsonFields& root, FaithDataConfig& config) {
    reader.Records(root, "LuckyCardList", "LuckyCardList", [&](JsonFields& entry, size_t i) {
        FaithLuckyCard card;
        const std::string at = fmt::format("LuckyCardList entry {}", i + 1);
        const int expected = FaithCards::kFirstCard + static_cast<int>(i);
        if (entry.Int("ID", card.ID) && card.ID != expected) {
            reader.Fault(
                fmt::format("field \"{} ID\" is {}, not {}: the cards are 5001 to 5012 once each, in order",
                            at, card.ID, expected));
        }
        // A card that can never be drawn would block every card after it.
        if (entry.Int("Probit", card.Probit) && (card.Probit < 1 || card.Probit > 100)) {
            reader.Fault(fmt::format("field \"{} Probit\" is {}, outside 1 to 100", at, card.Probit));
        }
        if (entry.String("Desc", card.Desc) && card.Desc.empty()) {
            reader.Fault(fmt::format("field \"{} Desc\" is empty", at));
        }
        config.LuckyCardList.push_back(card);
    });
    if (root.Field("LuckyCardList") && !config.LuckyCardList.empty() &&
        static_cast<int>(config.LuckyCardList.size()) != FaithCards::kCardCount) {
        reader.Fault(fmt::format("field \"LuckyCardList\" has {} cards, not {}", config.LuckyCardList.size(),
                                 FaithCards::kCardCount));
    }
}

void ReadTasks(Reader& reader, JsonFields& root, FaithDataConfig& config) {
    const Json* task = root.Field("FaithTask");
    if (!task) {
        return;
    }
    FaithTask& out = config.FaithTask;
    reader.Record(*task, "FaithTask", [&](JsonFields& fields) {
        out.SignInList = reader.IntList(fields, "SignInList", "FaithTask.SignInList");
        if (fields.Field("SignInList") &&
            static_cast<int>(out.SignInList.size()) != FaithDataConfig::kSignInDays) {
            reader.Fault(fmt::format("field \"FaithTask.SignInList\" has {} days, not {}",
                                     out.SignInList.size(), FaithDataConfig::kSignInDays));
        }
        reader.Positive(fields, "BindFacebook", "FaithTask.BindFacebook", out.BindFacebook);
        out.OnlineList = reader.Tiers(fields, "OnlineList", true);
        out.AccumulateChapterList = reader.Tiers(fields, "AccumulateChapterList", true);
        out.AccumulatePropList = reader.Tiers(fields, "AccumulatePropList", false);
    });
}

} // namespace

std::optional<FaithDataConfig> FaithDataConfig::Parse(const Json& json, std::vector<std::string>& faults) {
    const size_t before = faults.size();
    Reader reader(faults);
    FaithDataConfig config;
    reader.Record(json, "", [&](JsonFields& root) {
        ReadLevels(reader, root, config);
        ReadSlots(reader, root, config);
        ReadBox(reader, root, config);
        ReadCards(reader, root, config);
        ReadTasks(reader, root, config);
    });
    if (faults.size() != before) {
        return std::nullopt;
    }
    return config;
}

std::optional<FaithDataConfig> FaithDataConfig::Load(AssetStore& assets) {
    const Json* json = assets.LoadConfig(kAssetName);
    if (!json) {
        return std::nullopt; // the asset store has said what is missing
    }
    std::vector<std::string> faults;
    std::optional<FaithDataConfig> config = Parse(*json, faults);
    if (!config) {
        Log::Format("[FaithManager] {} ({} broken rules in all); the faith progression is off",
                    faults.front(), faults.size());
    }
    return config;
}

} // namespace Quenbrook
