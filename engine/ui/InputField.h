#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace Quenbrook {

class Text;

// A one-line text entry. A tap focuses it; typing goes to the focused field; Enter or a tap
// elsewhere ends the edit and reports the text.
class InputField : public Component {
public:
    ~InputField() override;

    const std::string& Value() const { return m_value; }
    // Sets the text without an edit (no end-of-edit report), as the game does when it fills a field.
    void SetValue(std::string value);
    int CharacterLimit() const { return m_characterLimit; }
    void SetCharacterLimit(int limit) { m_characterLimit = limit; }

    // Texts that show the value and, while it is empty, the placeholder.
    void SetTextComponent(Text* text) { m_pText = text; }
    void SetPlaceholder(Text* placeholder) { m_pPlaceholder = placeholder; }

    void OnValueChanged(std::function<void(const std::string&)> handler) { m_onChanged = std::move(handler); }
    void OnEndEdit(std::function<void(const std::string&)> handler) { m_onEndEdit = std::move(handler); }

    bool IsFocused() const { return m_bFocused; }
    void Focus();
    void InsertText(const std::string& utf8);
    void Backspace();
    void EndEdit();
    // Replaces the text and ends the edit, as a player typing it would.
    void TypeAndSubmit(const std::string& text);

    bool WantsClick() const override { return true; }
    void OnPointerClick(const PointerEvent&) override { Focus(); }
    void OnEnable() override { Refresh(); }
    void OnDisable() override;

    // The field that has the keyboard now, if any.
    static InputField* Focused();

private:
    void Refresh();
    void Apply(std::string value);

    std::string m_value;
    int m_characterLimit = 0;
    Text* m_pText = nullptr;
    Text* m_pPlaceholder = nullptr;
    std::function<void(const std::string&)> m_onChanged;
    std::function<void(const std::string&)> m_onEndEdit;
    bool m_bFocused = false;
};

} // namespace Quenbrook
