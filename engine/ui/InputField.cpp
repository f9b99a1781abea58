/*
 * Edits one line of UTF-8 text and tracks which single field has the keyboard. Typing and deleting
 * build a whole new string and pass it through one place that applies the limit, refreshes the
 * texts and reports a change. Filling the field from code skips that report.
 */
#include "engine/ui/InputField.h"

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace Quenbrook {

namespace {
// Not owning: the destructor, EndEdit and OnDisable clear it, so it never outlasts its field.
InputField* g_focused = nullptr;

size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) {
        // Bytes of the form 10xxxxxx continue a character and are not counted, so the two bytes C3
        // A9 count as one.
        n += (c & 0xC0) != 0x80 ? 1 : 0;
    }
    return n;
}

// Cuts a UTF-8 string after `limit` characters without splitting one.
std::string Utf8Truncate(const std::string& s, size_t limit) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // Cuts at the first byte of the character past the limit, keeping the one before it
            // whole.
            if (count == limit) {
                return s.substr(0, i);
            }
            ++count;
        }
    }
    return s;
}
} // namespace

InputField* InputField::Focused() {
    return g_focused;
}

InputField::~InputField() {
    if (g_focused == this) {
        g_focused = nullptr;
    }
}

void InputField::SetValue(std::string value) {
    // A limit of zero or less means no limit.
    if (m_characterLimit > 0) {
        value = Utf8Truncate(value, static_cast<size_t>(m_characterLimit));
    }
    m_value = std::move(value);
    Refresh();
}

void InputField::Apply(std::string value) {
    if (m_characterLimit > 0 && Utf8Length(value) > static_cast<size_t>(m_characterLimit)) {
        value = Utf8Truncate(value, static_cast<size_t>(m_characterLimit));
    }
    // Typing into a full field is cut back to the same text and so reports nothing.
    if (value == m_value) {
        return;
    }
    m_value = std::move(value);
    Refresh();
    if (m_onChanged) {
        m_onChanged(m_value);
    }
}

void InputField::Focus() {
    if (g_focused && g_focused != this) {
        // The other field ends its edit first, so its handler runs before this one takes the
        // focus.
        g_focused->EndEdit();
    }
    g_focused = this;
    m_bFocused = true;
}

void InputField::InsertText(const std::string& utf8) {
    if (m_bFocused) {
        Apply(m_value + utf8);
    }
}

void InputField::Backspace() {
    if (!m_bFocused || m_value.empty()) {
        return;
    }
    std::string value = m_value;
    size_t i = value.size() - 1;
    // Steps back over continuation bytes so that the whole last character goes, not just its last
    // byte.
    while (i > 0 && (static_cast<unsigned char>(value[i]) & 0xC0) == 0x80) {
        --i;
    }
    value.erase(i);
    Apply(std::move(value));
}

void InputField::EndEdit() {
    if (!m_bFocused) {
        return;
    }
    // Focus is dropped before the handler runs, so a handler calling EndEdit again returns at
    // once.
    m_bFocused = false;
    if (g_focused == this) {
        g_focused = nullptr;
    }
    if (m_onEndEdit) {
        m_onEndEdit(m_value);
    }
}

void InputField::TypeAndSubmit(const std::string& text) {
    Focus();
    Apply(text);
    EndEdit();
}

void InputField::OnDisable() {
    // Disabling drops the focus without reporting an end of edit.
    m_bFocused = false;
    if (g_focused == this) {
        g_focused = nullptr;
    }
}

void InputField::Refresh() {
    if (m_pText) {
        m_pText->SetText(m_value);
    }
    if (m_pPlaceholder) {
        m_pPlaceholder->GetNode().SetActive(m_value.empty());
    }
}

} // namespace Quenbrook
