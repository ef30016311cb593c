#include "patch/box_maker.h"

#include "jpatcher_api.h"
#include "maxhost/host.h"
#include "patch/box_dictionary.h"
#include "session/host_output.h"
#include "text/box_text_atoms.h"
#include "text/json_dictionary.h"
#include "session/script_error.h"
#include "text/atom_text.h"
#include "text/json_atoms.h"

#include <cstring>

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

// The maxclasses that name a box of their own (a UI box of Max), as a file saves them; every
// other class sits in an object box ("newobj").
bool isBoxMaxclass(t_symbol *classname) {
    static const char *const kBoxClasses[] = {
        "message", "comment", "toggle",     "button",      "number",      "flonum",
        "slider",  "umenu",   "textbutton", "dial",        "kslider",     "multislider",
        "attrui",  "panel",   "live.dial",  "live.numbox", "live.toggle", "live.slider",
    };
    for (const char *c : kBoxClasses)
        if (std::strcmp(classname->s_name, c) == 0)
            return true;
    return false;
}

// The box's maxclass and text as a file would save them.
void boxLook(t_symbol *classname, const std::vector<t_atom> &args, const Json *saved,
             t_symbol *&maxclass, std::string &text) {
    if (saved && saved->contains("maxclass") && (*saved)["maxclass"].is_string()) {
        maxclass = gensym((*saved)["maxclass"].get_ref<const std::string &>().c_str());
        if (saved->contains("text") && (*saved)["text"].is_string())
            text = (*saved)["text"].get<std::string>();
        else if (maxclass == gensym("newobj"))
            text = boxText(classname->s_name, static_cast<long>(args.size()), args.data());
        return;
    }
    t_class *cls = class_findbyname(CLASS_BOX, classname);
    if ((cls && class_is_ui(cls)) || isBoxMaxclass(classname)) {
        maxclass = classname;
        text = args.empty() ? std::string()
                            : formatAtoms(static_cast<long>(args.size()), args.data(), objectLabel);
    } else {
        maxclass = gensym("newobj");
        text = boxText(classname->s_name, static_cast<long>(args.size()), args.data());
    }
}

t_symbol *savedId(const Json *saved) {
    if (saved && saved->contains("id") && (*saved)["id"].is_string())
        return gensym((*saved)["id"].get_ref<const std::string &>().c_str());
    return nullptr;
}

// Puts the box into the table's patcher; refused only when memory runs out (then the box is
// the table's alone, as before patchers held boxes).
void joinTablePatcher(BoxTable &boxes, t_object *x, t_symbol *maxclass, const std::string &text,
                      const Json *saved) {
    if (t_object *patcher = boxes.patcher())
        maxhost_patcher_add(patcher, x, maxclass, text.c_str(), savedId(saved));
}

} // namespace

std::string patcherNamePrefix(t_object *patcher) {
    const char *owner = maxhost_boxname(jpatcher_get_controller(patcher));
    return owner ? std::string(owner) + "/" : std::string();
}

void checkBoxName(const BoxTable &boxes, const std::string &name) {
    if (name.empty())
        throw ScriptError("a box name cannot be empty");
    // Reusing a name would leave the older box unreachable by the script: refused instead.
    if (boxes.find(name))
        throw ScriptError("there is a box named " + formatSymbol(name.c_str()) + " already");
}

void addBox(BoxTable &boxes, const std::string &name, t_object *x, const char *maxclass,
            const Json *saved) {
    maxhost_set_boxname(x, name.c_str());
    boxes.add(name, x, nullptr);
    // A box of a file has the box attributes it saved (its rectangle, its scripting name),
    // whatever the host made for it.
    if (saved) {
        maxhost_add_box_attributes(x);
        std::vector<std::string> ignored; // the host's own objects take what a box saves
        setSavedBoxAttributes(x, *saved, ignored);
    }
    std::string text;
    if (saved && saved->contains("text") && (*saved)["text"].is_string())
        text = (*saved)["text"].get<std::string>();
    joinTablePatcher(boxes, x, gensym(maxclass ? maxclass : "newobj"), text, saved);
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
    // Made in the table's patcher: "#P" answers while its creation function runs.
    if (request.from_box)
        maxhost_set_pending_patcher(boxes.patcher());
    auto *x = static_cast<t_object *>(
        object_new_typed(name_space, classname, static_cast<long>(args.size()), args.data()));
    maxhost_set_pending_boxname(nullptr);
    maxhost_set_pending_patcher(nullptr);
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
    if (request.from_box) {
        t_symbol *maxclass = nullptr;
        std::string text;
        boxLook(classname, request.args, request.saved, maxclass, text);
        joinTablePatcher(boxes, x, maxclass, text, request.saved);
    }
    return x;
}

t_object *makeBoxFromDictionary(BoxTable &boxes, t_object *patcher, t_dictionary *d) {
    std::string error;
    Json saved = dictionaryToJson(d, objectLabel);
    const std::string maxclass = saved.contains("maxclass") && saved["maxclass"].is_string()
                                     ? saved["maxclass"].get<std::string>()
                                     : std::string("newobj");
    const std::string text =
        saved.contains("text") && saved["text"].is_string() ? saved["text"].get<std::string>() : "";
    std::vector<t_atom> atoms;
    if (!boxTextAtoms(text, atoms, error))
        throw ScriptError("cannot read the box text " + formatSymbol(text.c_str()) + ": " + error);
    BoxRequest request;
    if (maxclass == "newobj" || maxclass == "newdefault") {
        if (atoms.empty() || atoms[0].a_type != A_SYM)
            throw ScriptError("an object box needs a class name in its text");
        request.classname = atoms[0].a_w.w_sym;
        request.args.assign(atoms.begin() + 1, atoms.end());
        // A UI class typed into an object box becomes its own box, as in Max.
        saved["maxclass"] = isBoxMaxclass(request.classname) ||
                                    class_is_ui(class_findbyname(CLASS_BOX, request.classname))
                                ? request.classname->s_name
                                : "newobj";
        if (saved["maxclass"] != "newobj")
            saved.erase("text");
    } else {
        request.classname = gensym(maxclass.c_str());
        request.args = atoms;
    }
    // patching_position: the corner only, the box keeping its size.
    if (saved.contains("patching_position") && saved["patching_position"].is_array() &&
        saved["patching_position"].size() == 2 && !saved.contains("patching_rect"))
        saved["patching_rect"] =
            Json::array({saved["patching_position"][0], saved["patching_position"][1], 100., 22.});
    const std::string prefix = patcherNamePrefix(patcher);
    std::string name;
    if (saved.contains("varname") && saved["varname"].is_string() &&
        !saved["varname"].get<std::string>().empty()) {
        name = prefix + saved["varname"].get<std::string>();
    } else {
        for (long n = jpatcher_get_count(patcher) + 1;; ++n) {
            name = prefix + "obj-" + std::to_string(n);
            if (!boxes.find(name))
                break;
        }
        saved["id"] = name.substr(prefix.size());
    }
    request.name = name;
    request.saved = &saved;
    std::vector<std::string> problems;
    const PatcherScope scope(boxes, patcher);
    t_object *x = makePatchBox(boxes, request, problems);
    for (const std::string &p : problems)
        object_error(x, "%s", p.c_str());
    return x;
}

} // namespace maxhost_tool
