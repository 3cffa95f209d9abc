/*
 * Splits UTF-8 text into lines that fit a width and measures the resulting block with SDL_ttf.
 * layout_text first collects the byte range of each line, paragraph by paragraph, then measures
 * those ranges into a TextLayout. The lines are offsets into the caller's text, so a layout only
 * makes sense together with the same string. measure_text runs the same layout for its size alone
 * and remembers the results for short strings, while line_x turns an alignment into an offset
 * inside the block.
 */
#include "engine/render/text.hpp"

#include <SDL_ttf.h>

#include <array>
#include <functional>
#include <string>

#include "engine/render/fonts.hpp"

namespace eng {

namespace {

// Decodes one code point at i and moves i past it; bad bytes read as U+FFFD one at a time.
char32_t next_cp(std::string_view s, size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
        ++i;
        return b;
    }
    // n is the number of continuation bytes the lead byte announces. The caller keeps i below
    // s.size(); a sequence cut off by the end of the text counts as bad.
    size_t n = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : 0;
    if (n == 0 || i + n >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload: for E3 80 80, n is 2, E3 & 0x0F gives 3, and two
    // shifts by six make 0x3000.
    char32_t cp = b & (0x3F >> n);
    for (size_t k = 1; k <= n; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += n + 1;
    return cp;
}

bool is_cjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Marks that must not begin a line, and those that must not end one.
bool no_break_before(char32_t c) {
    static constexpr std::u32string_view closers = U"，。！？、；：）」』》】〉”’…·%,.!?;:)]}";
    return closers.find(c) != std::u32string_view::npos;
}
bool no_break_after(char32_t c) {
    static constexpr std::u32string_view openers = U"（「『《【〈“‘([{";
    return openers.find(c) != std::u32string_view::npos;
}

bool is_space(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

struct Measurer {
    TTF_Font* font;
    // SDL_ttf needs a terminated string and a string_view has no terminator, so text is copied
    // into this reused buffer.
    std::string buf;
    int width(std::string_view s) {
        if (s.empty()) return 0;
        buf.assign(s);
        int w = 0, h = 0;
        TTF_SizeUTF8(font, buf.c_str(), &w, &h);
        return w;
    }
    // How many bytes of s fit in max_w pixels (at least one code point).
    size_t fitting(std::string_view s, int max_w) {
        buf.assign(s);
        int extent = 0, count = 0;
        TTF_MeasureUTF8(font, buf.c_str(), max_w, &extent, &count);
        // SDL_ttf counts characters while callers need bytes. Taking at least one keeps the
        // wrapping loop moving when the box is narrower than a glyph.
        size_t i = 0;
        for (int k = 0; k < std::max(count, 1) && i < s.size(); ++k) next_cp(s, i);
        return i;
    }
};

std::string_view trim_end(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    // The wide space is three bytes long; recursing removes a mixed run of plain and wide spaces.
    if (s.size() >= 3 && s.substr(s.size() - 3) == "\u3000") return trim_end(s.substr(0, s.size() - 3));
    return s;
}

}  // namespace

bool layout_text(std::string_view text, int px, int outline, float wrap_width, TextLayout& out) {
    out = {};
    TTF_Font* font = fonts().font(px);
    if (!font) return false;
    if (outline < 0) outline = 0;
    Measurer m{font, {}};
    // A positive wrap width never drops below 1 here, because 0 stands for no wrapping.
    const int limit = wrap_width > 0 ? std::max(1, static_cast<int>(wrap_width) - 2 * outline) : 0;

    std::vector<std::pair<size_t, size_t>> spans;  // [begin, end) of each line
    auto emit = [&](size_t b, size_t e) { spans.emplace_back(b, b + trim_end(text.substr(b, e - b)).size()); };

    size_t para = 0;
    // The test is <= so that empty text still yields one empty line, and a trailing '\n' yields an
    // empty last line.
    while (para <= text.size()) {
        size_t nl = text.find('\n', para);
        size_t para_end = nl == std::string_view::npos ? text.size() : nl;
        if (limit == 0) {
            emit(para, para_end);
        } else {
            // Greedy over the places a line may break.
            size_t start = para, fit_end = para, i = para;
            char32_t prev = 0;
            // Offers end as the next possible break. If the text from start fits, it is only
            // remembered; otherwise the line closes at the last remembered break and the rest is
            // tried again. With "aaa bbb" and room for four letters, the break at 4 fits, the one
            // at 7 does not, so [0, 3) is emitted and start moves to 4.
            auto try_extend = [&](size_t end) {
                while (start < end) {
                    std::string_view cand = trim_end(text.substr(start, end - start));
                    if (m.width(cand) <= limit) {
                        fit_end = end;
                        return;
                    }
                    if (fit_end > start) {
                        emit(start, fit_end);
                    } else {
                        // One unbreakable piece wider than the box: cut it where it overflows.
                        size_t n = m.fitting(text.substr(start, end - start), limit);
                        emit(start, start + n);
                        fit_end = start + n;
                    }
                    start = fit_end;
                    while (start < end && (text[start] == ' ' || text[start] == '\t')) ++start;
                    fit_end = start;
                }
            };
            while (i < para_end) {
                size_t at = i;
                char32_t c = next_cp(text, i);
                // A line may break after a run of spaces or on either side of a CJK character,
                // unless a closing mark would start the next line or an opening one would end this
                // one.
                bool can_break = at > start && prev != 0 && !no_break_before(c) && !no_break_after(prev) &&
                                 ((is_space(prev) && !is_space(c)) || is_cjk(prev) || is_cjk(c));
                if (can_break) try_extend(at);
                prev = c;
            }
            try_extend(para_end);
            emit(start, para_end);
        }
        if (nl == std::string_view::npos) break;
        para = nl + 1;
    }

    float w = 0;
    for (auto [b, e] : spans) {
        float lw = static_cast<float>(m.width(text.substr(b, e - b)) + (e > b ? 2 * outline : 0));
        out.lines.push_back({static_cast<uint32_t>(b), static_cast<uint32_t>(e - b), lw});
        w = std::max(w, lw);
    }
    out.line_height = static_cast<float>(TTF_FontLineSkip(font));
    float h = out.line_height * static_cast<float>(out.lines.size() - 1) + static_cast<float>(TTF_FontHeight(font));
    out.size = {w, h + 2.f * static_cast<float>(outline)};
    // Text without any width takes no height either, though its lines stay listed.
    if (w == 0) out.size = {};
    return true;
}

// A battle floats a cooking number for every tick, and measures it to centre it: the
// same few short texts over and over. Their last sizes are kept, for the font in use.
Vec2 measure_text(std::string_view text, int px, int outline, float wrap_width) {
    struct Known {
        std::string text;
        int px = 0, outline = 0;
        float wrap = 0;
        unsigned fonts = 0;
        Vec2 size;
    };
    static std::array<Known, 64> known;
    const bool short_text = text.size() <= 24;
    Known* k = nullptr;
    if (short_text) {
        // The hash only picks a slot; the full comparison below decides a hit, so two texts
        // sharing a slot merely replace each other.
        const size_t h = std::hash<std::string_view>{}(text) ^
                         (static_cast<size_t>(px) * 0x9E3779B9u + static_cast<size_t>(outline));
        k = &known[h % known.size()];
        if (k->fonts == fonts().generation() && k->px == px && k->outline == outline && k->wrap == wrap_width &&
            k->text == text)
            return k->size;
    }
    TextLayout l;
    // Nothing to remember until a font is open.
    if (layout_text(text, px, outline, wrap_width, l) && k && fonts().ready())
        *k = {std::string(text), px, outline, wrap_width, fonts().generation(), l.size};
    return l.size;
}

float line_x(const TextLayout& layout, const TextLayout::Line& line, HAlign align) {
    switch (align) {
        case HAlign::Left: return 0;
        // Rounded down to keep the start on a whole pixel: a 37 pixel line in a 100 pixel block
        // starts at 31, not 31.5.
        case HAlign::Center: return std::floor((layout.size.x - line.width) / 2);
        case HAlign::Right: return layout.size.x - line.width;
    }
    return 0;
}

}  // namespace eng
