#include "draw/patch_svg_layout.h"

#include <algorithm>
#include <map>

#include "draw/patch_svg_text.h"

namespace maxhost_tool {
namespace {

constexpr double kDefaultFontSize = 12; // Arial 12, Max's default box font
constexpr double kTextInset = 4;        // from the box's left edge to its text
constexpr double kNumberInset = 12;     // a number box's text starts after its triangle
constexpr double kMargin = 15;
// Arial Bold is about this much wider than Arial; near enough to wrap a title.
constexpr double kBoldWidening = 1.08;

// One line of 12 px text sits in a 22 px box with its baseline 15 px down, and each further
// line adds 13 px (a two-line box is 35 px), as Max sizes object boxes; other sizes scale.
double line_step(double size) { return size * 13.0 / 12.0; }
double first_baseline(double size) { return 3.5 + size * 11.5 / 12.0; }
double text_height(double size, std::size_t lines) {
    return 9.0 + line_step(size) * static_cast<double>(lines);
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The text a box shows. A message box starts a new line after each semicolon, as Max shows
// it; a number box shows its initial zero.
std::string shown_text(const PatchBox &box, BoxLook look) {
    switch (look) {
    case BoxLook::number:
        return box.maxclass == "flonum" ? "0." : "0";
    case BoxLook::panel:
    case BoxLook::button:
    case BoxLook::toggle:
        return "";
    case BoxLook::object:
        // A user-interface class with no look of its own here: its name says what it is.
        return box.text.empty() ? box.maxclass : box.text;
    case BoxLook::comment:
        return box.text;
    case BoxLook::message:
        break;
    }
    std::string shown;
    for (std::size_t i = 0; i < box.text.size(); ++i) {
        shown += box.text[i];
        if (box.text[i] == ';' && i + 1 < box.text.size()) {
            shown += '\n';
            while (i + 1 < box.text.size() && is_blank(box.text[i + 1]))
                ++i;
        }
    }
    return shown;
}

// A coordinate as the picture takes it: one from a broken file beyond a billion pixels is
// held there, so that sizes computed from it stay exact enough to draw.
double clamped(double v) { return std::clamp(v, -1e9, 1e9); }

double saved_number(const PatchBox &box, const char *key, double otherwise) {
    const auto found = box.saved->find(key);
    return found != box.saved->end() && found->is_number() ? found->get<double>() : otherwise;
}

BoxLayout lay_out_box(const PatchBox &box) {
    BoxLayout b{};
    b.box = &box;
    b.look = box_look(box.maxclass);
    b.x = clamped(box.rect.x);
    b.y = clamped(box.rect.y);
    b.width = clamped(box.rect.width);
    b.height = clamped(box.rect.height);
    b.font_size = saved_number(box, "fontsize", kDefaultFontSize);
    if (!(b.font_size > 0 && b.font_size < 1000))
        b.font_size = kDefaultFontSize;
    const double face = saved_number(box, "fontface", 0); // 1 bold, 2 italic, 3 both
    b.bold = face == 1 || face == 3;
    b.italic = face == 2 || face == 3;
    b.inlets = box.numinlets;
    b.outlets = box.numoutlets;

    const std::string text = shown_text(box, b.look);
    const double inset = b.look == BoxLook::number ? kNumberInset : kTextInset;
    const double widening = b.bold ? kBoldWidening : 1.0;
    // A box saved with no size, or with no rect at all (then at the origin), is as wide as
    // its text and one line high, as a new box in Max is.
    if (!box.has_rect || !(b.width > 0))
        b.width = std::max(inset + arial_text_width(text, b.font_size) * widening + 6, 22.0);
    if (!box.has_rect || !(b.height > 0))
        b.height = text_height(b.font_size, 1);
    if (text.empty())
        return b;

    const std::vector<std::string> lines =
        wrapped_lines(text, (b.width - inset - 2) / widening, b.font_size);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].empty())
            b.lines.push_back({lines[i], b.x + inset,
                               b.y + first_baseline(b.font_size) +
                                   line_step(b.font_size) * static_cast<double>(i),
                               arial_text_width(lines[i], b.font_size) * widening});
    // A box is as tall as its text needs, whatever height was saved, as Max sizes a box to
    // its text; a panel is only a surface.
    if (b.look != BoxLook::panel)
        b.height = std::max(b.height, text_height(b.font_size, lines.size()));
    return b;
}

} // namespace

BoxLook box_look(const std::string &maxclass) {
    static const std::map<std::string, BoxLook> looks = {
        {"message", BoxLook::message}, {"comment", BoxLook::comment},
        {"panel", BoxLook::panel},     {"button", BoxLook::button},
        {"toggle", BoxLook::toggle},   {"number", BoxLook::number},
        {"flonum", BoxLook::number},
    };
    const auto found = looks.find(maxclass);
    return found == looks.end() ? BoxLook::object : found->second;
}

double port_left(const BoxLayout &box, long index, long count) {
    if (count <= 1)
        return box.x;
    return box.x + (box.width - kPortWidth) * static_cast<double>(index) /
                       static_cast<double>(count - 1);
}

PatchLayout lay_out_patch(const Patcher &patcher) {
    PatchLayout layout{};
    layout.boxes.reserve(patcher.boxes.size());
    for (const PatchBox &box : patcher.boxes)
        layout.boxes.push_back(lay_out_box(box));
    const auto &by_id = patcher.places; // a box's place in the patcher is its layout's too
    // The reader keeps only cords between boxes of this patcher. The ports are counted first,
    // so that every cord ends where the box's last port is drawn.
    struct Ends {
        const PatchLine *line;
        std::size_t from, to;
    };
    std::vector<Ends> cords;
    for (const PatchLine &line : patcher.lines) {
        const auto from = by_id.find(line.source), to = by_id.find(line.destination);
        if (from == by_id.end() || to == by_id.end())
            continue;
        BoxLayout &a = layout.boxes[from->second], &b = layout.boxes[to->second];
        a.outlets = std::max(a.outlets, line.outlet + 1);
        b.inlets = std::max(b.inlets, line.inlet + 1);
        cords.push_back({&line, from->second, to->second});
    }
    for (const Ends &c : cords) {
        const BoxLayout &a = layout.boxes[c.from], &b = layout.boxes[c.to];
        const std::vector<std::string> &types = a.box->outlettype;
        const auto outlet = static_cast<std::size_t>(c.line->outlet);
        const bool signal = outlet < types.size() && (types[outlet] == "signal" ||
                                                      types[outlet] == "multichannelsignal");
        std::vector<double> midpoints = c.line->midpoints;
        for (double &v : midpoints)
            v = clamped(v);
        layout.cords.push_back({port_left(a, c.line->outlet, a.outlets) + kPortWidth / 2,
                                a.y + a.height, std::move(midpoints),
                                port_left(b, c.line->inlet, b.inlets) + kPortWidth / 2, b.y,
                                signal});
    }

    // The picture shows what is drawn and a margin, not the empty canvas up to the origin.
    bool first = true;
    double right = 0, bottom = 0;
    const auto extend = [&](double x0, double y0, double x1, double y1) {
        layout.left = first ? x0 : std::min(layout.left, x0);
        layout.top = first ? y0 : std::min(layout.top, y0);
        right = first ? x1 : std::max(right, x1);
        bottom = first ? y1 : std::max(bottom, y1);
        first = false;
    };
    for (const BoxLayout &b : layout.boxes) {
        extend(b.x, b.y, b.x + b.width, b.y + b.height);
        for (const TextLine &line : b.lines) // a word longer than a comment is wide
            extend(line.x, b.y, line.x + line.width, b.y);
    }
    for (const CordLayout &c : layout.cords)
        for (std::size_t i = 0; i + 1 < c.midpoints.size(); i += 2)
            extend(c.midpoints[i], c.midpoints[i + 1], c.midpoints[i], c.midpoints[i + 1]);
    layout.left -= kMargin;
    layout.top -= kMargin;
    layout.width = right + kMargin - layout.left;
    layout.height = bottom + kMargin - layout.top;
    return layout;
}

} // namespace maxhost_tool
