#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace Quenbrook {

size_t Utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) {
        return 4;
    }
    if (lead >= 0xE0) {
        return lead < 0xF0 ? 3 : 1;
    }
    if (lead >= 0xC0) {
        return 2;
    }
    return 1;
}

namespace {

struct Piece {
    size_t run;
    std::string text;
    int width;
    bool space;
};

struct Line {
    std::vector<Piece> pieces;
    size_t styleRun = 0; // the run whose font sizes an empty line
    int width = 0;
};

class Breaker {
public:
    Breaker(const std::vector<TextRun>& runs, const TextLayoutParams& params, float factor,
            TextMeasurer& measurer)
        : m_runs(runs), m_params(params), m_factor(factor), m_measurer(measurer) {
        m_limit = params.box.x + 0.5f;
    }

    int PixelSize(size_t run) const {
        float size = m_runs[run].style.size * m_factor * m_params.pixelsPerUnit;
        return std::max(1, static_cast<int>(std::lround(size)));
    }

    bool SplitAWord() const { return m_bSplitWord; }

    int Measure(size_t run, const std::string& text) {
        return m_measurer.Width(text, PixelSize(run), m_runs[run].style.bold);
    }

    std::vector<Line> Break() {
        m_lines.clear();
        m_lines.emplace_back();
        for (size_t r = 0; r < m_runs.size(); ++r) {
            const std::string& text = m_runs[r].text;
            if (text == "\n") {
                FlushWord();
                m_lines.back().styleRun = r;
                m_lines.emplace_back();
                m_lines.back().styleRun = r;
                m_bParagraphStart = true;
                continue;
            }
            if (m_lines.back().pieces.empty() && m_word.empty()) {
                m_lines.back().styleRun = r;
            }
            size_t i = 0;
            while (i < text.size()) {
                bool space = text[i] == ' ';
                size_t j = i;
                while (j < text.size() && (text[j] == ' ') == space) {
                    ++j;
                }
                std::string part = text.substr(i, j - i);
                if (space) {
                    FlushWord();
                    AddSpace(r, part);
                } else {
                    m_word.push_back({r, part, Measure(r, part), false});
                }
                i = j;
            }
        }
        FlushWord();
        for (auto& line : m_lines) {
            TrimTrailingSpaces(line);
        }
        return std::move(m_lines);
    }

private:
    void AddSpace(size_t run, const std::string& part) {
        Line& line = m_lines.back();
        // A wrapped line does not start with the space that caused the wrap.
        if (line.pieces.empty() && !m_bParagraphStart) {
            return;
        }
        int width = Measure(run, part);
        line.pieces.push_back({run, part, width, true});
        line.width += width;
    }

    void FlushWord() {
        if (m_word.empty()) {
            return;
        }
        int wordWidth = 0;
        for (auto& p : m_word) {
            wordWidth += p.width;
        }
        Line* line = &m_lines.back();
        if (m_params.wrap && HasWord(*line) && line->width + wordWidth > m_limit) {
            NewLine();
            line = &m_lines.back();
        }
        if (m_params.wrap && wordWidth > m_limit) {
            SplitLongWord();
            m_bSplitWord = true;
        } else {
            for (auto& p : m_word) {
                line->width += p.width;
                line->pieces.push_back(std::move(p));
            }
        }
        m_word.clear();
        m_bParagraphStart = false;
    }

    // A word wider than the whole box goes on, character by character, over as many lines as it takes.
    void SplitLongWord() {
        for (auto& p : m_word) {
            size_t i = 0;
            while (i < p.text.size()) {
                size_t n =
                    std::min(Utf8SequenceLength(static_cast<unsigned char>(p.text[i])), p.text.size() - i);
                std::string ch = p.text.substr(i, n);
                int w = Measure(p.run, ch);
                Line* line = &m_lines.back();
                if (!line->pieces.empty() && line->width + w > m_limit) {
                    NewLine();
                    line = &m_lines.back();
                }
                if (!line->pieces.empty() && line->pieces.back().run == p.run && !line->pieces.back().space) {
                    line->pieces.back().text += ch;
                    line->pieces.back().width += w;
                } else {
                    line->pieces.push_back({p.run, ch, w, false});
                }
                line->width += w;
                i += n;
            }
        }
    }

    void NewLine() {
        TrimTrailingSpaces(m_lines.back());
        size_t style = m_lines.back().styleRun;
        m_lines.emplace_back();
        m_lines.back().styleRun = style;
    }

    static bool HasWord(const Line& line) {
        return std::any_of(line.pieces.begin(), line.pieces.end(), [](const Piece& p) { return !p.space; });
    }

    static void TrimTrailingSpaces(Line& line) {
        while (!line.pieces.empty() && line.pieces.back().space) {
            line.width -= line.pieces.back().width;
            line.pieces.pop_back();
        }
    }

    const std::vector<TextRun>& m_runs;
    const TextLayoutParams& m_params;
    float m_factor;
    TextMeasurer& m_measurer;
    float m_limit = 0;
    std::vector<Line> m_lines;
    std::vector<Piece> m_word;
    bool m_bParagraphStart = true;
    bool m_bSplitWord = false;
};

TextLayoutResult LayoutAt(const std::vector<TextRun>& runs, const TextLayoutParams& params, float factor,
                          TextMeasurer& measurer) {
    TextLayoutResult result;
    if (runs.empty()) {
        return result;
    }
    Breaker breaker(runs, params, factor, measurer);
    std::vector<Line> lines = breaker.Break();

    struct LineBox {
        int ascent = 0;
        int descent = 0;
        int skip = 0;
        int width = 0;
        size_t firstRun = 0;
    };
    std::vector<LineBox> boxes(lines.size());
    for (size_t li = 0; li < lines.size(); ++li) {
        Line& line = lines[li];
        LineBox& box = boxes[li];
        box.firstRun = result.runs.size();
        auto grow = [&](size_t run) {
            FontMetrics m = measurer.Metrics(breaker.PixelSize(run), runs[run].style.bold);
            box.ascent = std::max(box.ascent, m.ascent);
            box.descent = std::max(box.descent, m.descent);
            box.skip = std::max(box.skip, m.lineSkip);
        };
        if (line.pieces.empty()) {
            grow(line.styleRun);
        }
        // Neighbouring pieces of one run become one stretch, measured whole so kerning holds.
        for (size_t i = 0; i < line.pieces.size();) {
            size_t run = line.pieces[i].run;
            std::string text;
            while (i < line.pieces.size() && line.pieces[i].run == run) {
                text += line.pieces[i].text;
                ++i;
            }
            grow(run);
            LaidOutRun out;
            out.text = std::move(text);
            out.color = runs[run].style.color;
            out.pixelSize = breaker.PixelSize(run);
            out.bold = runs[run].style.bold;
            out.x = box.width;
            out.width = breaker.Measure(run, out.text);
            out.ascent = measurer.Metrics(out.pixelSize, out.bold).ascent;
            box.width += out.width;
            result.runs.push_back(std::move(out));
        }
    }

    int height = 0;
    for (size_t li = 0; li < boxes.size(); ++li) {
        bool last = li + 1 == boxes.size();
        height += last ? boxes[li].skip : static_cast<int>(std::lround(boxes[li].skip * params.lineSpacing));
        result.width = std::max(result.width, boxes[li].width);
    }
    result.height = height;
    result.lineCount = static_cast<int>(lines.size());

    float top = 0;
    if (params.verticalAlign == TextVerticalAlign::Middle) {
        top = (params.box.y - height) * 0.5f;
    } else if (params.verticalAlign == TextVerticalAlign::Bottom) {
        top = params.box.y - height;
    }
    int y = static_cast<int>(std::floor(top));
    for (size_t li = 0; li < boxes.size(); ++li) {
        const LineBox& box = boxes[li];
        float left = 0;
        if (params.align == TextAlign::Center) {
            left = (params.box.x - box.width) * 0.5f;
        } else if (params.align == TextAlign::Right) {
            left = params.box.x - box.width;
        }
        int x = static_cast<int>(std::floor(left));
        size_t end = li + 1 < boxes.size() ? boxes[li + 1].firstRun : result.runs.size();
        for (size_t r = box.firstRun; r < end; ++r) {
            result.runs[r].x += x;
            result.runs[r].baseline = y + box.ascent;
        }
        y += static_cast<int>(std::lround(box.skip * params.lineSpacing));
    }
    // A word cut in two does not count as fitting: best fit shrinks it onto one line instead.
    result.fits =
        result.width <= params.box.x + 0.5f && result.height <= params.box.y + 0.5f && !breaker.SplitAWord();
    return result;
}

} // namespace

TextLayoutResult LayoutText(const std::vector<TextRun>& runs, const TextLayoutParams& params,
                            TextMeasurer& measurer) {
    int base = std::max(params.baseSize, 1);
    TextLayoutResult full = LayoutAt(runs, params, 1.0f, measurer);
    full.fittedSize = base;
    if (!params.bestFit || full.fits || base <= params.minBestFitSize) {
        return full;
    }
    // Fitting only gets easier as the size drops, so search for the largest size that fits.
    int low = std::max(1, params.minBestFitSize);
    int high = base - 1;
    int best = -1;
    TextLayoutResult bestLayout;
    while (low <= high) {
        int mid = (low + high) / 2;
        TextLayoutResult attempt = LayoutAt(runs, params, static_cast<float>(mid) / base, measurer);
        if (attempt.fits) {
            best = mid;
            bestLayout = std::move(attempt);
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    if (best < 0) {
        best = std::max(1, params.minBestFitSize);
        bestLayout = LayoutAt(runs, params, static_cast<float>(best) / base, measurer);
    }
    bestLayout.fittedSize = best;
    return bestLayout;
}

} // namespace Quenbrook
