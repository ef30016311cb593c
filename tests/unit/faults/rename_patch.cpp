/*
 * Builds the two-box patch in a scratch folder, drives it by messages and turns what comes out
 * into text that can be compared as plain strings. The host calls OnConsole and OnOutlet through
 * sinks that hold this object's address, and both append to the capture vectors. State uses that
 * same capture to read the rule listings, then cuts it back to its earlier length. The constructor
 * can stop early, so the destructor tests each pointer before it frees it.
 */
#include "rename_patch.h"

#include "allocation_faults.h"
#include "ext_dictobj.h"
#include "maxhost/host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace faults {

namespace {

// Null and unnamed objects become "-", so no string is built from a null pointer.
std::string ObjectName(t_object *x) {
    const char *name = x ? maxhost_boxname(x) : nullptr;
    return name ? name : "-";
}

std::string FolderText(const std::string &folder) {
    // Directory order is unspecified; the map sorts by relative path, so equal folders give equal
    // text.
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        const std::string relative = std::filesystem::relative(it->path(), folder, ec).string();
        if (it->is_directory(ec)) {
            files[relative + "/"] = "";
            continue;
        }
        // A pipe or socket is listed by its kind: reading a pipe would wait for a writer.
        if (!it->is_regular_file(ec)) {
            files[relative] = "(not a regular file)";
            continue;
        }
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        files[relative] = text.str();
    }
    std::string all;
    for (const auto &f : files)
        all += "file " + f.first + ":\n" + f.second + "\n";
    return all;
}

t_object *MakeBox(const char *name, t_dictionary *box) {
    t_atom d;
    atom_setobj(&d, box);
    auto *x = static_cast<t_object *>(object_new_typed(CLASS_BOX, gensym("lumo.rename"), 1, &d));
    if (x)
        maxhost_set_boxname(x, name);
    return x;
}

} // namespace

t_atom Long(long v) {
    t_atom a;
    atom_setlong(&a, v);
    return a;
}

t_atom Float(double v) {
    t_atom a;
    atom_setfloat(&a, v);
    return a;
}

t_atom Sym(const char *s) {
    t_atom a;
    atom_setsym(&a, gensym(s));
    return a;
}

std::string AtomsText(long ac, const t_atom *av) {
    std::string text;
    for (long i = 0; i < ac; ++i) {
        if (i)
            text += ' ';
        switch (av[i].a_type) {
        case A_LONG: text += std::to_string(av[i].a_w.w_long); break;
        case A_FLOAT: {
            std::ostringstream f;
            // Seventeen significant digits tell any two doubles apart: 0.1 prints as
            // 0.10000000000000001.
            f.precision(17);
            f << av[i].a_w.w_float;
            text += f.str();
            break;
        }
        case A_SYM: text += av[i].a_w.w_sym->s_name; break;
        case A_OBJ: text += "<" + ObjectName(av[i].a_w.w_obj) + ">"; break;
        default: text += "?"; break;
        }
    }
    return text;
}

t_dictionary *BoxDictionary(const char *mode) {
    t_dictionary *d = dictionary_new();
    dictionary_appendsym(d, gensym("maxclass"), gensym("newobj"));
    const std::string text =
        std::string("lumo.rename") + (mode ? std::string(" @mode ") + mode : "");
    dictionary_appendstring(d, gensym("text"), text.c_str());
    if (mode)
        dictionary_appendsym(d, gensym("mode"), gensym(mode));
    return d;
}

RenamePatch::RenamePatch() {
    // mkdtemp overwrites the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/lumo-faults-XXXXXX";
    if (!mkdtemp(pattern)) {
        ADD_FAILURE() << "no scratch folder";
        return;
    }
    folder = pattern;
    statePath = folder + "/state.json";
    chosenPath = folder + "/chosen.json";
    // With the home folder inside the scratch folder, files written there show up in State and go
    // away with remove_all.
    std::filesystem::create_directory(folder + "/home");
    setenv("HOME", (folder + "/home").c_str(), 1);
    // Installed before the class is loaded and the boxes are made, so that lines posted during
    // either are captured too.
    maxhost_set_console_sink(&RenamePatch::OnConsole, this);
    maxhost_set_outlet_sink(&RenamePatch::OnOutlet, this);
    const char *reason = nullptr;
    if (!maxhost_class_load(gensym("lumo.rename"), &reason)) {
        ADD_FAILURE() << "cannot load lumo.rename: " << (reason ? reason : "?");
        return;
    }
    boxA_ = BoxDictionary("speaker");
    boxB_ = BoxDictionary(nullptr);
    a = MakeBox("A", boxA_);
    b = MakeBox("B", boxB_);
    if (!a || !b) {
        ADD_FAILURE() << "lumo.rename boxes not made";
        return;
    }
    if (maxhost_connect(a, 2, b, 0) != MAX_ERR_NONE)
        ADD_FAILURE() << "no cord from A's dump outlet";
    Send(a, "rename", {Long(3), Long(7)});
    Send(a, "rename", {Long(3), Long(8)});
    // With the two rules for 3 this makes 2 + 62 = 64. The indices run from 100 to 161, so none
    // falls on 3.
    for (long i = 0; i < 62; ++i)
        Send(a, "rename", {Long(100 + i), Long(i)});
    ClearCapture();
}

// Boxes are freed before the dictionaries they were built from. The sinks are removed only after
// that, so lines posted while objects are freed still reach live vectors, and before the members
// are destroyed, since the host would otherwise keep a dangling pointer to this object.
RenamePatch::~RenamePatch() {
    if (made)
        object_free(made);
    if (kept) {
        // A registered dictionary is held by the registry too: its name goes first.
        dictobj_unregister(static_cast<t_dictionary *>(kept));
        object_free(kept);
    }
    if (b)
        object_free(b);
    if (a)
        object_free(a);
    if (boxB_)
        object_free(boxB_);
    if (boxA_)
        object_free(boxA_);
    maxhost_set_console_sink(nullptr, nullptr);
    maxhost_set_outlet_sink(nullptr, nullptr);
    maxhost_clear_dialog_answers();
    std::error_code ec;
    if (!folder.empty())
        std::filesystem::remove_all(folder, ec);
}

void RenamePatch::Send(t_object *x, const char *selector, std::initializer_list<t_atom> atoms) {
    // The atoms are copied to the stack to avoid the heap. Eight is the limit: further atoms are
    // dropped, and an empty list is sent as a null pointer with a count of 0.
    t_atom copy[8];
    long n = 0;
    for (const t_atom &a : atoms)
        if (n < 8)
            copy[n++] = a;
    maxhost_send(x, 0, gensym(selector), n, n ? copy : nullptr);
}

// The objects are visited in a fixed order, a, b, then made, and null ones are skipped, so two
// texts differ only when a mode, a listing or a file does. An object stored in made adds its own
// lines, which is how creating one shows as a change.
std::string RenamePatch::State() {
    const size_t linesBefore = lines.size();
    const size_t messagesBefore = messages.size();
    std::string state;
    for (t_object *x : {a, b, made}) {
        if (!x)
            continue;
        // A count of 0 with a null pointer asks the host to allocate the atoms, which are then
        // freed here.
        long ac = 0;
        t_atom *av = nullptr;
        object_attr_getvalueof(x, gensym("mode"), &ac, &av);
        state += ObjectName(x) + " mode " + AtomsText(ac, av) + "\n";
        if (av)
            sysmem_freeptr(av);
        // Only lines from this index on belong to this object's reply; earlier ones are the test's
        // own capture or the previous object's listing.
        const size_t first = lines.size();
        Send(x, "info");
        for (size_t i = first; i < lines.size(); ++i)
            state += ObjectName(x) + " " + lines[i].text + "\n";
    }
    state += FolderText(folder);
    // Removes the info replies, so that Reported and the captured messages are the same after
    // State as before it.
    lines.resize(linesBefore);
    messages.resize(messagesBefore);
    return state;
}

bool RenamePatch::Reported() const {
    for (const ConsoleLine &l : lines)
        if (l.level == MAXHOST_ERROR || l.level == MAXHOST_BUG)
            return true;
    return false;
}

void RenamePatch::ClearCapture() {
    lines.clear();
    messages.clear();
}

void RenamePatch::OnConsole(void *self, int level, t_object *x, const char *text) {
    // Held for the whole callback, so the strings built here are not taken for allocations of the
    // operation under test.
    Unarmed bookkeeping;
    static_cast<RenamePatch *>(self)->lines.push_back(
        ConsoleLine{level, ObjectName(x) + ": " + text});
}

// A dictionary's name is fresh on every run, so it is left out of the text.
void RenamePatch::OnOutlet(void *self, t_object *owner, long outlet, t_symbol *s, long ac,
                           const t_atom *av) {
    Unarmed bookkeeping;
    const bool named = s == gensym("dictionary");
    static_cast<RenamePatch *>(self)->messages.push_back(
        ObjectName(owner) + " " + std::to_string(outlet) + ": " + s->s_name + " " +
        (named ? "NAME" : AtomsText(ac, av)));
}

} // namespace faults
