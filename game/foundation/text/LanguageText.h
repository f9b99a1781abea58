#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace Quenbrook {

// Fills the Text of its node with a text id's text in the active language, followed
// by Str, when its scene starts. Texts already shown are not redrawn later.
class LanguageText : public Component {
public:
    LanguageText() = default;
    LanguageText(int id, std::string str) : m_id(id), m_str(std::move(str)) {}

    void Start() override;

    int ID() const { return m_id; }
    const std::string& Str() const { return m_str; }

private:
    int m_id = 0;
    std::string m_str;
};

} // namespace Quenbrook
