#include "game/tasks/Task.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/foundation/text/LanguageManager.h"

namespace Quenbrook {

int Task::GetTextId() {
    if (TextId == 0) {
        TextId = (ID >= 200 && ID <= 299) ? ID - 138 : ID - 43;
    }
    return TextId;
}

std::string Task::GetDesc() {
    std::string text = LanguageManager::instance->GetTextById(GetTextId());
    const std::string cost = " " + std::to_string(Cost);
    for (size_t at = text.find(" X"); at != std::string::npos; at = text.find(" X", at + cost.size())) {
        text.replace(at, 2, cost);
    }
    return text;
}

int Task::RewardCount(int goodsId) const {
    for (const TaskRewardItem& item : RewardList) {
        if (item.ID == goodsId) {
            return item.Count;
        }
    }
    return 0;
}

std::string Task::ToCache() const {
    return fmt::format("{}_{}_{}", ID, Cost, static_cast<int>(Status));
}

void Task::LoadCache(const std::string& text) {
    Status = TaskStatus::Begin;
    if (text.empty()) {
        return;
    }
    const std::string key = fmt::format("{}_{}_", ID, Cost);
    Log::Write("[TaskManager log] LoadCache " + key);
    // Entries are compared whole: the key of 101_2 must not be found inside "1101_2_1".
    for (size_t begin = 0; begin < text.size();) {
        size_t end = text.find(';', begin);
        std::string entry = text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        begin = end == std::string::npos ? text.size() : end + 1;
        if (!entry.starts_with(key)) {
            continue;
        }
        std::string status = entry.substr(key.size());
        if (status == "0" || status == "1" || status == "2") {
            Status = static_cast<TaskStatus>(status[0] - '0');
        } else {
            Log::Write("[TaskManager log] the stored status of tier " + key +
                       " does not read; it starts again");
        }
        return;
    }
}

} // namespace Quenbrook
