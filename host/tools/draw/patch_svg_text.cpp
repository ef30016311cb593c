#include "draw/patch_svg_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace maxhost_tool {
namespace {

// The length of the UTF-8 sequence starting at text[i], or 0 when it is not one (a stray
// continuation byte, a truncated or overlong sequence, a surrogate, beyond U+10FFFF).
std::size_t utf8Length(std::string_view text, std::size_t i, std::uint32_t &code) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t n;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (i + n > text.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    const bool overlong = (n == 3 && code < 0x800) || (n == 4 && code < 0x10000);
    if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return 0;
    return n;
}

// Arial's advance widths, in thousandths of the size, for the characters from ' ' to '~'.
const short kArialWidths[95] = {
    278,  278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278, // ' '../
    556,  556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, // 0..?
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778, // @..O
    667,  778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556, // P.._
    333,  556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556, // `..o
    556,  556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584,      // p..~
};
const short kOtherWidth = 556;

} // namespace

std::string svgNumber(double v) {
    v = std::isfinite(v) ? std::clamp(v, -1e10, 1e10) : 0;
    // A picture holds several numbers per box, and printf's exact decimal conversion was a
    // quarter of drawing. The hundredths are rounded here instead wherever the product v * 100
    // (off by less than 1e-4 within the bound) is clearly away from a half; at a half, printf
    // rounds the exact binary value, as before.
    const double hundredths = v * 100;
    const double below = std::floor(hundredths);
    const double fraction = hundredths - below;
    if (std::fabs(fraction - 0.5) < 1e-3) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", v);
        std::string s = text;
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
        return s == "-0" ? "0" : s;
    }
    const auto n = static_cast<long long>(fraction < 0.5 ? below : below + 1);
    if (n == 0)
        return "0";
    const unsigned long long magnitude =
        n < 0 ? static_cast<unsigned long long>(-n) : static_cast<unsigned long long>(n);
    std::string s = n < 0 ? "-" : "";
    s += std::to_string(magnitude / 100);
    const unsigned cents = static_cast<unsigned>(magnitude % 100);
    if (cents != 0) {
        s += '.';
        s += static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0)
            s += static_cast<char>('0' + cents % 10);
    }
    return s;
}

std::string xmlEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t code = 0;
        const std::size_t n = utf8Length(text, i, code);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        switch (code) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            if ((code < 0x20 && code != '\t' && code != '\n' && code != '\r') || code == 0xFFFE ||
                code == 0xFFFF)
                out += "\xEF\xBF\xBD";
            else
                out.append(text.substr(i, n));
        }
        i += n;
    }
    return out;
}

double arialTextWidth(std::string_view text, double size) {
    long thousandths = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t code = 0;
        const std::size_t n = utf8Length(text, i, code);
        if (n == 1 && code >= 0x20 && code < 0x7F)
            thousandths += kArialWidths[code - 0x20];
        else if (n != 1 || code >= 0x20) // control characters take no room
            thousandths += kOtherWidth;
        i += n == 0 ? 1 : n;
    }
    return static_cast<double>(thousandths) * size / 1000.0;
}

std::vector<std::string> wrappedLines(std::string_view text, double width, double size) {
    const double space = arialTextWidth(" ", size);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        const std::string_view paragraph = text.substr(start, end - start);
        // Words fill the line while they fit; spaces between words count, those at the
        // break are dropped. Widths add up, so the line's width is kept as it grows.
        std::string line;
        double line_width = 0;
        std::size_t pos = 0;
        while (pos < paragraph.size()) {
            while (pos < paragraph.size() && paragraph[pos] == ' ')
                ++pos;
            if (pos == paragraph.size())
                break;
            std::size_t word_end = paragraph.find(' ', pos);
            if (word_end == std::string_view::npos)
                word_end = paragraph.size();
            const std::string_view word = paragraph.substr(pos, word_end - pos);
            const double word_width = arialTextWidth(word, size);
            if (!line.empty() && line_width + space + word_width > width) {
                lines.push_back(line);
                line.clear();
            }
            if (line.empty()) {
                line = word;
                line_width = word_width;
            } else {
                line += ' ';
                line += word;
                line_width += space + word_width;
            }
            pos = word_end;
        }
        lines.push_back(line);
        if (end == text.size())
            break;
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

} // namespace maxhost_tool
