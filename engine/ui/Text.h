#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace Quenbrook {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

// A label inside its node's rectangle. The string may carry rich-text tags; long lines wrap at
// the rectangle's width, and with best fit the size shrinks until the text fits.
class Text : public Graphic {
public:
    Text() : Graphic(false) {}
    explicit Text(std::string text, int size = 36) : Graphic(false), m_text(std::move(text)), m_size(size) {}

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    // What the player reads, without tags.
    std::string VisibleText() const { return m_bRichText ? StripRichText(m_text) : m_text; }
    // Off for text a player typed (a nickname): a "<" in it is then shown, never read as a tag.
    bool RichText() const { return m_bRichText; }
    void SetRichText(bool on) { m_bRichText = on; }

    int FontSize() const { return m_size; }
    void SetFontSize(int size) { m_size = size; }
    bool Bold() const { return m_bBold; }
    void SetBold(bool bold) { m_bBold = bold; }
    TextAlign Align() const { return m_align; }
    void SetAlign(TextAlign align) { m_align = align; }
    TextVerticalAlign VerticalAlign() const { return m_verticalAlign; }
    void SetVerticalAlign(TextVerticalAlign align) { m_verticalAlign = align; }
    bool Wrap() const { return m_bWrap; }
    void SetWrap(bool wrap) { m_bWrap = wrap; }
    bool BestFit() const { return m_bBestFit; }
    void SetBestFit(bool bestFit) { m_bBestFit = bestFit; }
    float LineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing) { m_lineSpacing = spacing; }

    bool HasOutline() const { return m_outlineWidth > 0.0f; }
    Color OutlineColor() const { return m_outlineColor; }
    float OutlineWidth() const { return m_outlineWidth; }
    void SetOutline(Color color, float width) {
        m_outlineColor = color;
        m_outlineWidth = width;
    }

    TextStyle BaseStyle() const { return {GetColor(), m_size, m_bBold}; }

private:
    std::string m_text;
    int m_size = 36;
    bool m_bBold = false;
    bool m_bRichText = true;
    TextAlign m_align = TextAlign::Center;
    TextVerticalAlign m_verticalAlign = TextVerticalAlign::Middle;
    bool m_bWrap = true;
    bool m_bBestFit = false;
    float m_lineSpacing = 1.0f;
    Color m_outlineColor = Color::Black();
    float m_outlineWidth = 0.0f;
};

} // namespace Quenbrook
