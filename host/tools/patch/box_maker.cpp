#include "patch/box_maker.h"

#include "maxhost/host.h"
#include "patch/box_dictionary.h"
#include "session/script_error.h"
#include "text/atom_text.h"
#include "text/json_atoms.h"

namespace maxhost_tool {

namespace {

// The box attributes that a patch file saves among a box's entries.
const char *const kSavedBoxAttributes[] = {
    "patching_rect", "presentation_rect", "varname",    "annotation",  "hint",
    "hidden",        "presentation",      "background", "ignoreclick",
};

void setSavedBoxAttributes(t_object *x, const Json &saved, std::vector<std::string> &problems) {
    for (const char *name : kSavedBoxAttributes) {
        if (!saved.contains(name))
            continue;
        std::vector<t_atom> atoms;
        if (!jsonAtoms(saved[name], atoms) ||
            object_attr_setvalueof(x, gensym(name), static_cast<long>(atoms.size()),
                                   atoms.data()) != MAX_ERR_NONE)
            problems.push_back(std::string("the box attribute ") + name +
                               " refused its saved value");
    }
}

// A saved entry that names an attribute of the object (a number box's "minimum", a menu's
// "items") gives the attribute its value, as Max restores a box's attributes. Only for classes
// that do not read their box dictionary themselves, which take their saved values from it.
void setSavedObjectAttributes(t_object *x, const Json &saved, std::vector<std::string> &problems) {
    for (auto it = saved.begin(); it != saved.end(); ++it) {
        const std::string &key = it.key();
        if (key == "maxclass" || key == "text" || key == "id")
            continue;
        bool box_attribute = false;
        for (const char *name : kSavedBoxAttributes)
            box_attribute = box_attribute || key == name;
        t_symbol *name = gensym(key.c_str());
        if (box_attribute || !object_attr_get(x, name))
            continue;
        std::vector<t_atom> atoms;
        if (!jsonAtoms(it.value(), atoms) ||
            object_attr_setvalueof(x, name, static_cast<long>(atoms.size()), atoms.data()) !=
                MAX_ERR_NONE)
            problems.push_back("the attribute " + key + " refused its saved value");
    }
}

} // namespace

void checkBoxName(const BoxTable &boxes, const std::string &name) {
    if (name.empty())
        throw ScriptError("a box name cannot be empty");
    // Reusing a name would leave the older box unreachable by the script: refused instead.
    if (boxes.find(name))
        throw ScriptError("there is a box named " + formatSymbol(name.c_str()) + " already");
}

void addBox(BoxTable &boxes, const std::string &name, t_object *x) {
    maxhost_set_boxname(x, name.c_str());
    boxes.add(name, x, nullptr);
}

t_object *makePatchBox(BoxTable &boxes, const BoxRequest &request,
                       std::vector<std::string> &problems) {
    checkBoxName(boxes, request.name);
    t_symbol *classname = request.classname;
    std::vector<t_atom> args = request.args;

    // An object made other than from a box may be of a class registered in the "nobox" name
    // space, as object_new makes them in Max: a built-in one, or one its external's loading
    // registered there (the load then reports no box class of that name). A box class of the
    // same name comes first.
    t_symbol *name_space = CLASS_BOX;
    const char *reason = nullptr;
    t_class *cls = maxhost_class_load(classname, &reason);
    if (!cls && (cls = class_findbyname(CLASS_NOBOX, classname))) {
        if (request.from_box)
            throw ScriptError("the class " + formatSymbol(classname->s_name) +
                              " is of the nobox name space: no box holds it (newbare makes one)");
        name_space = CLASS_NOBOX;
    }
    if (!cls)
        throw ScriptError("no class " + formatSymbol(classname->s_name) +
                          (reason && *reason ? std::string(": ") + reason : std::string()));

    t_dictionary *box_dictionary = nullptr;
    if (request.from_box && (cls->c_flags & CLASS_FLAG_NEWDICTIONARY)) {
        const Json *saved = request.saved;
        const bool has_text = saved && saved->contains("text") && (*saved)["text"].is_string();
        box_dictionary = makeBoxDictionary(
            classname->s_name, static_cast<long>(args.size()), args.data(),
            has_text ? (*saved)["text"].get_ref<const std::string &>().c_str() : nullptr);
        if (!box_dictionary)
            throw ScriptError("no memory for the box dictionary");
        if (saved)
            addSavedBoxEntries(box_dictionary, *saved, problems);
        t_atom a;
        atom_setobj(&a, box_dictionary);
        args.push_back(a);
    }

    maxhost_set_pending_boxname(request.name.c_str());
    auto *x = static_cast<t_object *>(
        object_new_typed(name_space, classname, static_cast<long>(args.size()), args.data()));
    maxhost_set_pending_boxname(nullptr);
    if (!x) {
        if (box_dictionary)
            object_free(box_dictionary);
        throw ScriptError("the creation function of " + formatSymbol(classname->s_name) +
                          " answered no object");
    }
    maxhost_set_boxname(x, request.name.c_str());
    if (request.from_box) {
        maxhost_add_box_attributes(x);
        if (request.saved) {
            setSavedBoxAttributes(x, *request.saved, problems);
            if (!box_dictionary)
                setSavedObjectAttributes(x, *request.saved, problems);
        } else {
            // The name a script gives a box is its scripting name, as a patch's "varname" is:
            // the pattr objects find the box by it.
            maxhost_set_varname_to_boxname(x);
        }
    }
    boxes.add(request.name, x, box_dictionary);
    return x;
}

} // namespace maxhost_tool
