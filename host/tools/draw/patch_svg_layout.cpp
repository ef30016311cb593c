#include "draw/patch_svg_layout.h"

#include <algorithm>
#include <map>

#include "draw/patch_svg_text.h"
#include "text/number_display.h"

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
double lineStep(double size) {
    return size * 13.0 / 12.0;
}
double firstBaseline(double size) {
    return 3.5 + size * 11.5 / 12.0;
}
double textHeight(double size, std::size_t lines) {
    return 9.0 + lineStep(size) * static_cast<double>(lines);
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A saved string entry, or `otherwise`.
std::string savedText(const PatchBox &box, const char *key, const std::string &otherwise) {
    const auto found = box.saved->find(key);
    return found != box.saved->end() && found->is_string() ? found->get<std::string>() : otherwise;
}

// The first item of a umenu's saved "items" (words up to the first comma), as it shows when
// the patch opens.
std::string firstMenuItem(const PatchBox &box) {
    const auto items = box.saved->find("items");
    if (items == box.saved->end())
        return "";
    if (items->is_string())
        return items->get<std::string>().substr(0, items->get<std::string>().find(','));
    std::string item;
    if (items->is_array())
        for (const Json &word : *items) {
            const std::string w = word.is_string() ? word.get<std::string>() : word.dump();
            if (w == ",")
                break;
            item += (item.empty() ? "" : " ") + w;
        }
    return item;
}

// The text a box shows. A message box starts a new line after each semicolon, as Max shows
// it; a number box shows its initial value (its minimum when it has one above zero).
std::string shownText(const PatchBox &box, BoxLook look) {
    switch (look) {
    case BoxLook::number: {
        const bool flonum = box.maxclass == "flonum";
        const auto min = box.saved->find("minimum");
        const double v =
            min != box.saved->end() && min->is_number() ? std::max(min->get<double>(), 0.0) : 0;
        const auto whole_attribute = [&](const char *key, long otherwise) {
            const auto it = box.saved->find(key);
            return it != box.saved->end() && it->is_number_integer() ? it->get<long>() : otherwise;
        };
        // A flonum is a number box in the floating-point format unless its file says otherwise.
        const long format =
            whole_attribute("format", flonum ? static_cast<long>(NumberFormat::decimal_float)
                                             : static_cast<long>(NumberFormat::decimal));
        return numberDisplayText(v, format, whole_attribute("numdecimalplaces", 0));
    }
    case BoxLook::panel:
    case BoxLook::button:
    case BoxLook::toggle:
    case BoxLook::slider:
    case BoxLook::multislider:
    case BoxLook::bpatcher:
    case BoxLook::inlet:
    case BoxLook::outlet: return "";
    case BoxLook::umenu: return firstMenuItem(box);
    case BoxLook::textbutton: return savedText(box, "text", "Button");
    case BoxLook::attrui: return savedText(box, "attr", "");
    case BoxLook::object:
        // A user-interface class with no look of its own here: its name says what it is.
        return box.text.empty() ? box.maxclass : box.text;
    case BoxLook::comment:
    case BoxLook::bubble: return box.text;
    case BoxLook::message: break;
    }
    std::string shown;
    for (std::size_t i = 0; i < box.text.size(); ++i) {
        shown += box.text[i];
        if (box.text[i] == ';' && i + 1 < box.text.size()) {
            shown += '\n';
            while (i + 1 < box.text.size() && isBlank(box.text[i + 1]))
                ++i;
        }
    }
    return shown;
}

// A coordinate as the picture takes it: one from a broken file beyond a billion pixels is
// held there, so that sizes computed from it stay exact enough to draw.
double clamped(double v) {
    return std::clamp(v, -1e9, 1e9);
}

double savedNumber(const PatchBox &box, const char *key, double otherwise) {
    const auto found = box.saved->find(key);
    return found != box.saved->end() && found->is_number() ? found->get<double>() : otherwise;
}

// The box's presentationRect, else its patching_rect, as Max places a box in presentation.
PatchRect presentationRect(const PatchBox &box) {
    const auto r = box.saved->find("presentation_rect");
    if (r != box.saved->end() && r->is_array() && r->size() == 4) {
        bool numbers = true;
        for (const Json &v : *r)
            numbers = numbers && v.is_number();
        if (numbers)
            return PatchRect{(*r)[0].get<double>(), (*r)[1].get<double>(), (*r)[2].get<double>(),
                             (*r)[3].get<double>()};
    }
    return box.rect;
}

// The look's own inset of the text from the left edge.
double textInset(BoxLook look) {
    switch (look) {
    case BoxLook::number: return kNumberInset;
    case BoxLook::bubble: return kTextInset + 4;
    default: return kTextInset;
    }
}

// The box's lines go to the end of `text_lines`; b.lines counts them and is pointed at them
// once every box is laid out.
BoxLayout layOutBox(const PatchBox &box, const DrawView &view, std::vector<TextLine> &text_lines) {
    BoxLayout b{};
    b.box = &box;
    b.look = boxLook(box);
    const PatchRect rect = view.presentation ? presentationRect(box) : box.rect;
    b.x = clamped(rect.x);
    b.y = clamped(rect.y);
    b.width = clamped(rect.width);
    b.height = clamped(rect.height);
    b.font_size = savedNumber(box, "fontsize", kDefaultFontSize);
    if (!(b.font_size > 0 && b.font_size < 1000))
        b.font_size = kDefaultFontSize;
    const double face = savedNumber(box, "fontface", 0); // 1 bold, 2 italic, 3 both
    b.bold = face == 1 || face == 3;
    b.italic = face == 2 || face == 3;
    b.inlets = box.numinlets;
    b.outlets = box.numoutlets;

    const std::string text = shownText(box, b.look);
    const double inset = textInset(b.look);
    const double widening = b.bold ? kBoldWidening : 1.0;
    // A box saved with no size, or with no rect at all (then at the origin), is as wide as
    // its text and one line high, as a new box in Max is.
    if (!box.has_rect || !(b.width > 0))
        b.width = std::max(inset + arialTextWidth(text, b.font_size) * widening + 6, 22.0);
    if (!box.has_rect || !(b.height > 0))
        b.height = textHeight(b.font_size, 1);
    if (text.empty())
        return b;

    std::vector<std::string> lines =
        wrappedLines(text, (b.width - inset - 2) / widening, b.font_size);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].empty()) {
            const double width = arialTextWidth(lines[i], b.font_size) * widening;
            text_lines.push_back(
                {std::move(lines[i]), b.x + inset,
                 b.y + firstBaseline(b.font_size) + lineStep(b.font_size) * static_cast<double>(i),
                 width});
            ++b.lines.count;
        }
    // A box is as tall as its text needs, whatever height was saved, as Max sizes a box to
    // its text; a panel is only a surface, and a menu or button keeps its size.
    if (b.look == BoxLook::object || b.look == BoxLook::message || b.look == BoxLook::comment ||
        b.look == BoxLook::bubble || b.look == BoxLook::number)
        b.height = std::max(b.height, textHeight(b.font_size, lines.size()));
    return b;
}

} // namespace

BoxLook boxLook(const PatchBox &box) {
    static const std::map<std::string, BoxLook> looks = {
        {"message", BoxLook::message},   {"comment", BoxLook::comment},
        {"panel", BoxLook::panel},       {"button", BoxLook::button},
        {"toggle", BoxLook::toggle},     {"number", BoxLook::number},
        {"flonum", BoxLook::number},     {"slider", BoxLook::slider},
        {"umenu", BoxLook::umenu},       {"textbutton", BoxLook::textbutton},
        {"attrui", BoxLook::attrui},     {"multislider", BoxLook::multislider},
        {"bpatcher", BoxLook::bpatcher}, {"inlet", BoxLook::inlet},
        {"outlet", BoxLook::outlet},
    };
    const auto found = looks.find(box.maxclass);
    if (found == looks.end())
        return BoxLook::object;
    if (found->second == BoxLook::comment && savedFlag(*box.saved, "bubble"))
        return BoxLook::bubble;
    return found->second;
}

// Whether the view shows the box: a locked view leaves hidden boxes out, presentation mode
// every box not added to the presentation.
bool shown(const PatchBox &box, const DrawView &view) {
    if (view.presentation)
        return savedFlag(*box.saved, "presentation");
    return view.unlocked || !savedFlag(*box.saved, "hidden");
}

double portLeft(const BoxLayout &box, long index, long count) {
    if (count <= 1)
        return box.x;
    return box.x +
           (box.width - kPortWidth) * static_cast<double>(index) / static_cast<double>(count - 1);
}

PatchLayout layOutPatch(const Patcher &patcher, const DrawView &view) {
    PatchLayout layout{};
    // Each box's place in the layout, by its place in the patcher; -1 when not shown.
    std::vector<long> placed(patcher.boxes.size(), -1);
    layout.boxes.reserve(patcher.boxes.size());
    layout.text_lines.reserve(patcher.boxes.size());
    for (std::size_t i = 0; i < patcher.boxes.size(); ++i)
        if (shown(patcher.boxes[i], view)) {
            placed[i] = static_cast<long>(layout.boxes.size());
            layout.boxes.push_back(layOutBox(patcher.boxes[i], view, layout.text_lines));
        }
    for (std::size_t b = 0, line = 0; b < layout.boxes.size();
         line += layout.boxes[b++].lines.count)
        layout.boxes[b].lines.first = layout.text_lines.data() + line;
    // The reader keeps only cords between boxes of this patcher. The ports are counted first,
    // so that every cord ends where the box's last port is drawn.
    struct Ends {
        const PatchLine *line;
        std::size_t from, to;
    };
    std::vector<Ends> cords;
    cords.reserve(patcher.lines.size());
    // Presentation mode shows no cords; a locked view no hidden cord, nor those of hidden boxes.
    for (const PatchLine &line : patcher.lines) {
        if (view.presentation || (!view.unlocked && savedFlag(*line.saved, "hidden")))
            continue;
        const std::size_t from = line.source_place, to = line.destination_place;
        if (placed[from] < 0 || placed[to] < 0)
            continue;
        const auto a_at = static_cast<std::size_t>(placed[from]);
        const auto b_at = static_cast<std::size_t>(placed[to]);
        BoxLayout &a = layout.boxes[a_at], &b = layout.boxes[b_at];
        a.outlets = std::max(a.outlets, line.outlet + 1);
        b.inlets = std::max(b.inlets, line.inlet + 1);
        cords.push_back({&line, a_at, b_at});
    }
    layout.cords.reserve(cords.size());
    for (const Ends &c : cords) {
        const BoxLayout &a = layout.boxes[c.from], &b = layout.boxes[c.to];
        const bool signal = isSignalOutlet(*a.box, c.line->outlet);
        if (signal)
            layout.signal_inlets.push_back({c.to, c.line->inlet});
        std::vector<double> midpoints = c.line->midpoints;
        for (double &v : midpoints)
            v = clamped(v);
        layout.cords.push_back({portLeft(a, c.line->outlet, a.outlets) + kPortWidth / 2,
                                a.y + a.height, std::move(midpoints),
                                portLeft(b, c.line->inlet, b.inlets) + kPortWidth / 2, b.y,
                                signal});
    }
    std::sort(layout.signal_inlets.begin(), layout.signal_inlets.end());
    layout.signal_inlets.erase(
        std::unique(layout.signal_inlets.begin(), layout.signal_inlets.end()),
        layout.signal_inlets.end());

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

bool isSignalType(const std::string &outlet_type) {
    return outlet_type == "signal" || outlet_type == "multichannelsignal";
}

bool isSignalOutlet(const PatchBox &box, long index) {
    return index >= 0 && static_cast<std::size_t>(index) < box.outlettype.size() &&
           isSignalType(box.outlettype[static_cast<std::size_t>(index)]);
}

bool isSignalInlet(const PatchLayout &layout, std::size_t box, long inlet) {
    return std::binary_search(layout.signal_inlets.begin(), layout.signal_inlets.end(),
                              InletPlace{box, inlet});
}

} // namespace maxhost_tool
