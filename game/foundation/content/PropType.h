#pragma once

#include <string>

namespace Quenbrook {

// Goods ids. 4001 (stars) exists only in task rewards.
enum class PropType {
    Time = 1001,
    Hint = 1002,
    PassLevel = 1003,
    Delete = 1004,
    Diamond = 2001,
};

// The member name, as the settings keys spell it ("dropHintadcount").
inline std::string PropTypeName(PropType type) {
    switch (type) {
    case PropType::Time:
        return "Time";
    case PropType::Hint:
        return "Hint";
    case PropType::PassLevel:
        return "PassLevel";
    case PropType::Delete:
        return "Delete";
    case PropType::Diamond:
        return "Diamond";
    }
    return "";
}

} // namespace Quenbrook
