#include "draw/patch_svg.h"
#include "js/jsui_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "draw/patch_svg_layout.h"
#include "draw/patch_svg_text.h"

namespace maxhost_tool {
namespace {

// Max's default colours: a light canvas, dark object boxes with light text, message boxes a
// lighter grey with rounded corners, comments dark text on the canvas.
const char kCanvas[] = "#e5e5e5";
const char kBoxFill[] = "#333333";
const char kBoxStroke[] = "#595959";
const char kBoxText[] = "#f0f0f0";
const char kCommentText[] = "#1a1a1a";
const char kPanelFill[] = "#b3b3b3";
const char kPort[] = "#a6a6a6";
const char kSignalPort[] = "#c9bd5e"; // signal inlets and outlets, in the shade of the stripe
const char kCord[] = "#2b2b2b";
const char kSignalCord[] = "#4d4d33";
const char kSignalStripe[] = "#d9c95a";
constexpr double kMessageRadius = 4;
constexpr double kPanelRadius = 8; // a panel's "rounded" when it saved none

std::string num(double v) {
    return svgNumber(v);
}

struct Fill {
    std::string colour;
    double opacity = 1;
};

// A saved colour, [r, g, b, a] from 0 to 1; false when it is not one.
bool savedColour(const Json &saved, Fill &fill) {
    if (!saved.is_array() || saved.size() < 3 || saved.size() > 4)
        return false;
    double c[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < saved.size(); ++i) {
        if (!saved[i].is_number())
            return false;
        c[i] = std::clamp(saved[i].get<double>(), 0.0, 1.0);
    }
    char text[32];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(std::lround(c[0] * 255)),
                  static_cast<int>(std::lround(c[1] * 255)),
                  static_cast<int>(std::lround(c[2] * 255)));
    fill = {text, c[3]};
    return true;
}

// A panel's fill: its "bgfillcolor" (the colour of a plain fill, or the first of a
// gradient), else its "bgcolor", else Max's default.
Fill panelFill(const Json &saved) {
    Fill fill;
    const auto bgfill = saved.find("bgfillcolor");
    if (bgfill != saved.end() && bgfill->is_object())
        for (const char *key : {"color", "color1"})
            if (bgfill->contains(key) && savedColour((*bgfill)[key], fill))
                return fill;
    const auto bg = saved.find("bgcolor");
    if (bg != saved.end() && savedColour(*bg, fill))
        return fill;
    return {kPanelFill, 1};
}

void writeRect(double x, double y, double w, double h, double radius, const char *fill,
               const char *stroke, std::ostream &out) {
    out << "<rect x=\"" << num(x) << "\" y=\"" << num(y) << "\" width=\"" << num(std::max(w, 0.0))
        << "\" height=\"" << num(std::max(h, 0.0)) << "\"";
    if (radius > 0)
        out << " rx=\"" << num(radius) << "\"";
    out << " fill=\"" << fill << "\"";
    if (stroke)
        out << " stroke=\"" << stroke << "\"";
    out << "/>\n";
}

// The frame's stroke lies on the half pixel inside the box, so it is as sharp as Max's.
void writeFrame(const BoxLayout &b, const char *fill, double radius, std::ostream &out) {
    writeRect(b.x + 0.5, b.y + 0.5, b.width - 1, b.height - 1, radius, fill, kBoxStroke, out);
}

// The box's text. Its layout is in Arial's widths; textLength holds a renderer that has a
// wider font to the same width, and the text of a framed box is clipped to the frame, as Max
// clips it, so no renderer draws it across the next box.
void writeText(const BoxLayout &b, const char *fill, const std::string &clip, std::ostream &out) {
    if (b.lines.empty())
        return;
    out << "<g fill=\"" << fill << "\"";
    if (b.font_size != 12)
        out << " font-size=\"" << num(b.font_size) << "\"";
    if (b.bold)
        out << " font-weight=\"bold\"";
    if (b.italic)
        out << " font-style=\"italic\"";
    if (!clip.empty())
        out << " clip-path=\"url(#" << clip << ")\"";
    out << ">\n";
    for (const TextLine &line : b.lines)
        out << "<text x=\"" << num(line.x) << "\" y=\"" << num(line.baseline) << "\" textLength=\""
            << num(line.width) << "\" lengthAdjust=\"spacingAndGlyphs\">" << xmlEscaped(line.text)
            << "</text>\n";
    out << "</g>\n";
}

// A running number box's text where the file's first line of it lies, in the box's font.
void writeLiveText(const BoxLayout &b, const std::string &text, const std::string &clip,
                   std::ostream &out) {
    if (b.lines.empty() || text.empty())
        return;
    const TextLine &first = *b.lines.begin();
    out << "<g fill=\"" << kBoxText << "\"";
    if (b.font_size != 12)
        out << " font-size=\"" << num(b.font_size) << "\"";
    if (b.bold)
        out << " font-weight=\"bold\"";
    if (b.italic)
        out << " font-style=\"italic\"";
    if (!clip.empty())
        out << " clip-path=\"url(#" << clip << ")\"";
    out << ">\n<text x=\"" << num(first.x) << "\" y=\"" << num(first.baseline) << "\" textLength=\""
        << num(arialTextWidth(text, b.font_size)) << "\" lengthAdjust=\"spacingAndGlyphs\">"
        << xmlEscaped(text) << "</text>\n</g>\n";
}

// Signal ports in a shade of their own, as Max marks them: an outlet the box saved as a signal
// outlet, an inlet that a signal cord enters.
void writePorts(const PatchLayout &layout, std::size_t index, std::ostream &out) {
    const BoxLayout &b = layout.boxes[index];
    for (long i = 0; i < b.inlets; ++i)
        writeRect(portLeft(b, i, b.inlets), b.y, kPortWidth, kPortHeight, 0,
                  isSignalInlet(layout, index, i) ? kSignalPort : kPort, nullptr, out);
    for (long i = 0; i < b.outlets; ++i)
        writeRect(portLeft(b, i, b.outlets), b.y + b.height - kPortHeight, kPortWidth, kPortHeight,
                  0, isSignalOutlet(*b.box, i) ? kSignalPort : kPort, nullptr, out);
}

// A signal cord is thicker and striped, as Max tells audio from control cords.
void writeCord(const CordLayout &c, std::ostream &out) {
    std::string points = num(c.x1) + "," + num(c.y1);
    for (std::size_t i = 0; i + 1 < c.midpoints.size(); i += 2)
        points += " " + num(c.midpoints[i]) + "," + num(c.midpoints[i + 1]);
    points += " " + num(c.x2) + "," + num(c.y2);
    if (!c.signal) {
        out << "<polyline points=\"" << points << "\"/>\n";
        return;
    }
    out << "<polyline points=\"" << points << "\" stroke=\"" << kSignalCord
        << "\" stroke-width=\"3\"/>\n"
        << "<polyline points=\"" << points << "\" stroke=\"" << kSignalStripe
        << "\" stroke-width=\"1.5\" stroke-dasharray=\"4 4\" stroke-linecap=\"butt\"/>\n";
}

const char kBubbleFill[] = "#f2f2f2";
const char kBubbleStroke[] = "#8c8c8c";
const char kMenuFill[] = "#262626";
const char kButtonFill[] = "#595959";
const char kKnob[] = "#cccccc";
const char kToggleOn[] = "#cee5e8"; // the X of a toggle that is on
// A bpatcher shown inside a bpatcher, and so on, of distinct files.
constexpr int kMaxBpatcherNesting = 16;

void writeTriangle(double x0, double y0, double x1, double y1, double x2, double y2,
                   const char *fill, std::ostream &out) {
    out << "<path d=\"M" << num(x0) << " " << num(y0) << "L" << num(x1) << " " << num(y1) << "L"
        << num(x2) << " " << num(y2) << "Z\" fill=\"" << fill << "\"/>\n";
}

// Bytes as base64 text, for an image inside the picture.
std::string base64(const std::string &bytes) {
    static const char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                           (left > 1 ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0) |
                           (left > 2 ? static_cast<unsigned char>(bytes[i + 2]) : 0);
        text += kDigits[v >> 18 & 63];
        text += kDigits[v >> 12 & 63];
        text += left > 1 ? kDigits[v >> 6 & 63] : '=';
        text += left > 2 ? kDigits[v & 63] : '=';
    }
    return text;
}

// Writes patchers as pictures; counts the clip paths so that every id is unique in the file,
// bpatcher contents included.
class Painter {
public:
    Painter(std::ostream &out, const BpatcherFiles &files, const PaintedBoxes &painted,
            const LiveLooks &live)
        : out_(out), files_(files), painted_(painted), live_(live) {}

    // Whether bpatchers were left empty at the limit of boxes drawn through them.
    bool cut() const { return cut_; }

    // The layout's boxes (panels first, behind the others) and then its cords over them all,
    // as in a Max patcher.
    void contents(const PatchLayout &layout, const DrawView &view, int depth) {
        for (std::size_t i = 0; i < layout.boxes.size(); ++i)
            if (layout.boxes[i].look == BoxLook::panel)
                box(layout, i, view, depth);
        for (std::size_t i = 0; i < layout.boxes.size(); ++i)
            if (layout.boxes[i].look != BoxLook::panel)
                box(layout, i, view, depth);
        if (layout.cords.empty())
            return;
        out_ << "<g fill=\"none\" stroke=\"" << kCord << "\" stroke-width=\"1.5\""
             << " stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
        for (const CordLayout &c : layout.cords)
            writeCord(c, out_);
        out_ << "</g>\n";
    }

private:
    std::string clipTo(double x, double y, double w, double h) {
        const std::string id = "clip" + std::to_string(clips_++);
        out_ << "<clipPath id=\"" << id << "\">";
        writeRect(x, y, w, h, 0, "#000", nullptr, out_);
        out_ << "</clipPath>\n";
        return id;
    }

    // The patcher a bpatcher shows: embedded in the box, else the file its "name" names.
    const Patcher *bpatcherContents(const PatchBox &box) {
        if (box.patcher)
            return box.patcher.get();
        const auto name = box.saved->find("name");
        if (name == box.saved->end() || !name->is_string() || !files_)
            return nullptr;
        return files_(name->get<std::string>());
    }

    // The contents of a bpatcher, clipped to its box and moved by its saved "offset", as its
    // own patcher opens (locked, in presentation when it was saved to open so). A file shown
    // inside itself is drawn as an empty box there: drawn again, it would recurse, and a file
    // that holds itself twice would double the picture at each level.
    void bpatcher(const BoxLayout &b, int depth) {
        writeFrame(b, kCanvas, 0, out_);
        const Patcher *inner = depth < kMaxBpatcherNesting ? bpatcherContents(*b.box) : nullptr;
        if (!inner || std::find(drawing_.begin(), drawing_.end(), inner) != drawing_.end())
            return;
        if (throughBpatchers_ + inner->boxes.size() > kMaxBoxesThroughBpatchers) {
            cut_ = true;
            return;
        }
        throughBpatchers_ += inner->boxes.size();
        drawing_.push_back(inner);
        struct Drawn {
            std::vector<const Patcher *> &drawing;
            ~Drawn() { drawing.pop_back(); }
        } drawn{drawing_};
        double ox = 0, oy = 0;
        const auto offset = b.box->saved->find("offset");
        if (offset != b.box->saved->end() && offset->is_array() && offset->size() == 2 &&
            (*offset)[0].is_number() && (*offset)[1].is_number()) {
            ox = std::clamp((*offset)[0].get<double>(), -1e9, 1e9);
            oy = std::clamp((*offset)[1].get<double>(), -1e9, 1e9);
        }
        DrawView view;
        view.presentation = savedFlag(*inner->saved, "openinpresentation");
        const std::string clip = clipTo(b.x, b.y, b.width, b.height);
        out_ << "<g clip-path=\"url(#" << clip << ")\"><g transform=\"translate(" << num(b.x - ox)
             << " " << num(b.y - oy) << ")\">\n";
        contents(layOutPatch(*inner, view), view, depth + 1);
        out_ << "</g></g>\n";
    }

    void box(const PatchLayout &layout, std::size_t index, const DrawView &view, int depth) {
        const BoxLayout &b = layout.boxes[index];
        std::ostream &out = out_;
        out << "<g id=\"" << xmlEscaped(b.box->id) << "\">\n";
        if (depth == 0 && painted_ && b.look == BoxLook::object && paintedByItself(b)) {
            if (!view.presentation)
                writePorts(layout, index, out);
            out << "</g>\n";
            return;
        }
        const double cx = b.x + b.width / 2, cy = b.y + b.height / 2;
        const double inner = std::max(std::min(b.width, b.height) / 2 - 4, 1.0);
        // The state of a running patch's box, where its look shows one; only the patcher's own
        // boxes have objects, not those shown through a bpatcher.
        LiveLook live;
        const bool is_live =
            depth == 0 && live_ &&
            (b.look == BoxLook::toggle || b.look == BoxLook::slider || b.look == BoxLook::number) &&
            live_(*b.box, live);
        std::string clip;
        if (b.look != BoxLook::comment && b.look != BoxLook::panel && !b.lines.empty())
            clip = clipTo(b.x, b.y, b.width, b.height);
        switch (b.look) {
        case BoxLook::comment: writeText(b, kCommentText, clip, out); break;
        case BoxLook::bubble: {
            // A rounded bubble pointing left at what it explains, as Max draws bubble comments.
            writeRect(b.x + 4.5, b.y + 0.5, b.width - 5, b.height - 1, 6, kBubbleFill,
                      kBubbleStroke, out);
            writeTriangle(b.x, cy, b.x + 5, cy - 5, b.x + 5, cy + 5, kBubbleFill, out);
            writeText(b, kCommentText, clip, out);
            break;
        }
        case BoxLook::panel: {
            const auto rounded = b.box->saved->find("rounded");
            const double radius = rounded != b.box->saved->end() && rounded->is_number()
                                      ? std::clamp(rounded->get<double>(), 0.0, 1e4)
                                      : kPanelRadius;
            const Fill fill = panelFill(*b.box->saved);
            out << "<rect x=\"" << num(b.x) << "\" y=\"" << num(b.y) << "\" width=\""
                << num(std::max(b.width, 0.0)) << "\" height=\"" << num(std::max(b.height, 0.0))
                << "\" rx=\"" << num(radius) << "\" fill=\"" << fill.colour << "\"";
            if (fill.opacity < 1)
                out << " fill-opacity=\"" << num(fill.opacity) << "\"";
            out << "/>\n";
            break;
        }
        case BoxLook::message:
            writeFrame(b, "url(#message-fill)", kMessageRadius, out);
            writeText(b, kBoxText, clip, out);
            break;
        case BoxLook::button:
            writeFrame(b, kBoxFill, 0, out);
            out << "<circle cx=\"" << num(cx) << "\" cy=\"" << num(cy) << "\" r=\"" << num(inner)
                << "\" fill=\"none\" stroke=\"" << kBoxText << "\" stroke-width=\"1.5\"/>\n";
            break;
        case BoxLook::toggle:
            writeFrame(b, kBoxFill, 0, out);
            writeRect(cx - inner, cy - inner, 2 * inner, 2 * inner, 0, "none", kPort, out);
            if (is_live && live.on) // the X across the square, as a toggle that is on shows
                out << "<path d=\"M" << num(cx - inner + 2) << " " << num(cy - inner + 2) << "L"
                    << num(cx + inner - 2) << " " << num(cy + inner - 2) << "M"
                    << num(cx + inner - 2) << " " << num(cy - inner + 2) << "L"
                    << num(cx - inner + 2) << " " << num(cy + inner - 2) << "\" stroke=\""
                    << kToggleOn << "\" stroke-width=\"2\"/>\n";
            break;
        case BoxLook::number:
            writeFrame(b, kBoxFill, 0, out);
            writeTriangle(b.x + 4, cy - 5, b.x + 9, cy, b.x + 4, cy + 5, kPort, out);
            if (is_live)
                writeLiveText(b, live.text, clip, out);
            else
                writeText(b, kBoxText, clip, out);
            break;
        case BoxLook::slider: {
            // From a file at its minimum: the knob at the bottom, or at the left of a wide
            // slider; a running box's knob where its value is.
            writeFrame(b, kBoxFill, 0, out);
            const double along = is_live ? std::clamp(live.along, 0.0, 1.0) : 0;
            if (is_live ? live.lying : b.width > b.height)
                writeRect(b.x + 2 + along * std::max(b.width - 8, 0.0), b.y + 2, 4,
                          std::max(b.height - 4, 0.0), 0, kKnob, nullptr, out);
            else
                writeRect(b.x + 2, b.y + b.height - 6 - along * std::max(b.height - 8, 0.0),
                          std::max(b.width - 4, 0.0), 4, 0, kKnob, nullptr, out);
            break;
        }
        case BoxLook::umenu:
            writeFrame(b, kMenuFill, 4, out);
            writeTriangle(b.x + b.width - 14, cy - 2, b.x + b.width - 6, cy - 2, b.x + b.width - 10,
                          cy + 3, kBoxText, out);
            writeText(b, kBoxText, clip, out);
            break;
        case BoxLook::textbutton:
            writeFrame(b, kButtonFill, 6, out);
            writeText(b, kBoxText, clip, out);
            break;
        case BoxLook::attrui:
            // The attribute's name on the left half, its value field on the right.
            writeFrame(b, kBoxFill, 0, out);
            writeRect(b.x + b.width / 2, b.y + 2, std::max(b.width / 2 - 2, 0.0),
                      std::max(b.height - 4, 0.0), 0, kMenuFill, nullptr, out);
            writeText(b, kBoxText, clip, out);
            break;
        case BoxLook::multislider:
            // Its sliders at their minimum: an empty field in its frame.
            writeFrame(b, kBoxFill, 0, out);
            writeRect(b.x + 2, b.y + 2, std::max(b.width - 4, 0.0), std::max(b.height - 4, 0.0), 0,
                      kMenuFill, nullptr, out);
            break;
        case BoxLook::bpatcher: bpatcher(b, depth); break;
        case BoxLook::inlet:
        case BoxLook::outlet:
            // A subpatcher's inlet or outlet object: an arrow pointing down, the way messages go.
            writeFrame(b, kBoxFill, 0, out);
            writeTriangle(cx - inner * 0.6, cy - inner * 0.4, cx + inner * 0.6, cy - inner * 0.4,
                          cx, cy + inner * 0.5, kBoxText, out);
            break;
        case BoxLook::object:
            // A jsui box shows what its script paints, when its script is there.
            if (b.box->maxclass == "jsui" &&
                writeJsuiPicture(*b.box, b.x, b.y, b.width, b.height, out))
                break;
            writeFrame(b, kBoxFill, 0, out);
            writeText(b, kBoxText, clip, out);
            break;
        }
        // Comments and panels take messages too, but Max shows their inlet only while editing;
        // presentation mode shows no ports at all.
        if (!view.presentation && b.look != BoxLook::comment && b.look != BoxLook::bubble &&
            b.look != BoxLook::panel)
            writePorts(layout, index, out);
        out << "</g>\n";
    }

    std::size_t throughBpatchers_ = 0;
    bool cut_ = false;

    // The box as its own paint method painted it, an image clipped to the box; false when it
    // has no such painting.
    bool paintedByItself(const BoxLayout &b) {
        const std::string png = painted_(*b.box, b.width, b.height);
        if (png.empty())
            return false;
        const std::string clip = clipTo(b.x, b.y, b.width, b.height);
        out_ << "<image x=\"" << num(b.x) << "\" y=\"" << num(b.y) << "\" width=\""
             << num(std::max(b.width, 0.0)) << "\" height=\"" << num(std::max(b.height, 0.0))
             << "\" clip-path=\"url(#" << clip << ")\" href=\"data:image/png;base64," << base64(png)
             << "\"/>\n";
        return true;
    }

    std::ostream &out_;
    const BpatcherFiles &files_;
    const PaintedBoxes &painted_;
    const LiveLooks &live_;
    long clips_ = 0;
    std::vector<const Patcher *> drawing_; // the bpatcher files being drawn, outermost first
};

} // namespace

bool writePatchSvg(const Patcher &patcher, std::ostream &out, const DrawView &view,
                   const BpatcherFiles &files, const PaintedBoxes &painted, const LiveLooks &live) {
    DrawView shown = view;
    shown.presentation = view.presentation || savedFlag(*patcher.saved, "openinpresentation");
    const PatchLayout layout = layOutPatch(patcher, shown);
    const std::string box = num(layout.left) + " " + num(layout.top) + " " + num(layout.width) +
                            " " + num(layout.height);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << num(layout.width)
        << "\" height=\"" << num(layout.height) << "\" viewBox=\"" << box
        << "\" font-family=\"Arial, Helvetica, sans-serif\" font-size=\"12\""
        << " xml:space=\"preserve\">\n"
        << "<defs><linearGradient id=\"message-fill\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
        << "<stop offset=\"0\" stop-color=\"#606266\"/><stop offset=\"1\" stop-color=\"#4a4f4d\"/>"
        << "</linearGradient></defs>\n";
    writeRect(layout.left, layout.top, layout.width, layout.height, 0, kCanvas, nullptr, out);
    Painter painter(out, files, painted, live);
    painter.contents(layout, shown, 0);
    out << "</svg>\n";
    return !painter.cut();
}

} // namespace maxhost_tool

namespace maxhost_tool {

void writeBoxSvg(const PatchBox &box, std::ostream &out, const LiveLooks &live) {
    Patcher alone;
    alone.boxes.push_back(box);
    alone.boxes.back().number = 1;
    alone.boxes.back().numinlets = alone.boxes.back().numoutlets = 0; // the box, not its ports
    const PatchLayout layout = layOutPatch(alone, DrawView());
    const BoxLayout &b = layout.boxes.front();
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << num(b.width) << "\" height=\""
        << num(b.height) << "\" viewBox=\"" << num(b.x) << " " << num(b.y) << " " << num(b.width)
        << " " << num(b.height)
        << "\" font-family=\"Arial, Helvetica, sans-serif\" font-size=\"12\""
        << " xml:space=\"preserve\">\n";
    const BpatcherFiles no_files; // the painter keeps references: these outlive it
    const PaintedBoxes no_paint;
    Painter painter(out, no_files, no_paint, live);
    painter.contents(layout, DrawView(), 0);
    out << "</svg>\n";
}

} // namespace maxhost_tool
