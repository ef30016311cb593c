// jsui's picture for --draw where no live box paints it (a jsui shown through a bpatcher): a
// jsui object made from the box's saved filename and jsarguments, painted at the box's size as
// any UI box is (box_picture.h), its PNG written as a data URL.
#include "js/jsui_picture.h"

#include <string>
#include <vector>

#include "builtins/builtin_classes.h"
#include "draw/box_picture.h"
#include "js/js_box.h"
#include "js/js_script_file.h"
#include "maxhost/host.h"
#include "patch/patch_being_opened.h"
#include "text/json_atoms.h"

namespace maxhost_tool {

namespace {

std::string base64(const std::string &bytes) {
    static const char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        unsigned v = 0;
        for (std::size_t k = 0; k < 3; ++k)
            v = (v << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0);
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? kDigits[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

// The box's script and arguments as jsui takes them: filename, then jsarguments.
bool scriptAtoms(const PatchBox &box, std::vector<t_atom> &atoms) {
    const Json *entries = box.saved;
    // Some versions save the entries in the box, some in its saved_object_attributes.
    const auto inner = entries->find("saved_object_attributes");
    if (!entries->contains("filename") && inner != entries->end() && inner->is_object())
        entries = &*inner;
    const Json &saved = *entries;
    const auto file = saved.find("filename");
    if (file == saved.end() || !file->is_string())
        return false;
    const std::string name = file->get<std::string>();
    if (findScriptFile(name, patchBeingOpened()).empty())
        return false;
    t_atom a;
    atom_setsym(&a, gensym(name.c_str()));
    atoms.push_back(a);
    const auto args = saved.find("jsarguments");
    if (args != saved.end())
        jsonAtoms(*args, atoms);
    return true;
}

} // namespace

bool writeJsuiPicture(const PatchBox &box, double x, double y, double w, double h,
                      std::ostream &out) {
    std::vector<t_atom> atoms;
    if (!scriptAtoms(box, atoms))
        return false;
    registerBuiltinClasses();
    auto *ui = static_cast<t_object *>(
        object_new_typed(CLASS_BOX, gensym("jsui"), static_cast<long>(atoms.size()), atoms.data()));
    if (!ui)
        return false;
    t_atom rect[4];
    atom_setfloat(rect, x);
    atom_setfloat(rect + 1, y);
    atom_setfloat(rect + 2, w);
    atom_setfloat(rect + 3, h);
    object_attr_setvalueof(ui, gensym("patching_rect"), 4, rect);
    std::string png = boxPng(ui, w, h);
    // A script that paints nothing (no mgraphics.init()) leaves the box drawn as any other.
    if (reinterpret_cast<t_jsbox *>(ui)->painted_width == 0)
        png.clear();
    object_free(ui);
    if (png.empty())
        return false;
    out << "<image x=\"" << x << "\" y=\"" << y << "\" width=\"" << w << "\" height=\"" << h
        << "\" href=\"data:image/png;base64," << base64(png) << "\"/>\n";
    return true;
}

} // namespace maxhost_tool
