// Files dropped on a box: the drag object (its items, their roles, the actions the box adds
// while it is asked whether it takes them) and the drop that sends the chosen action.
#include "ui/ui_record.h"

#include "ext.h"
#include "ext_drag.h"
#include "ext_obex.h"
#include "maxhost/ui_view.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// A drop runs inside one call: maxhost_box_drop puts the path in a temporary jdrag object, calls
// the box's acceptsdrag method for the view's lock state, then sends the path to the receiver of
// one chosen action. While it is asked, the box reads the drag through the jdrag getters and role
// matching, and registers receiver and message pairs through the add functions. The item and
// action vectors are locals of the drop that the drag object only borrows, so a box must not keep
// the drag after the call.
struct DragAction {
    t_object *receiver;
    t_symbol *message;
};

// A jdrag object: a t_object of the nobox class "jdrag" and what the drag carries.
struct DragRecord {
    // Stays the first member: dragOf and the frees treat a pointer to it as a pointer to the whole
    // record.
    t_object ob;
    std::vector<std::string> *items;
    std::vector<DragAction> *actions;
    // One point for the whole drag, reported for whichever valid item index is asked.
    double x, y;
};

t_class *dragClass() {
    // The lambda runs once, at the first call, and its result is kept even when it is null.
    static t_class *c = [] {
        t_class *made = class_new("jdrag", nullptr, nullptr, sizeof(DragRecord), nullptr, 0, 0);
        if (made)
            class_register(CLASS_NOBOX, made);
        return made;
    }();
    return c;
}

// Checks the class before the cast, so a null or an object of another class yields null.
DragRecord *dragOf(t_object *dg) {
    return dg && object_class(dg) == dragClass() ? reinterpret_cast<DragRecord *>(dg) : nullptr;
}

std::string extensionOf(const std::string &path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: "/kits.v2/kick" has no extension, while
    // "/kits.v2/Kick.WAV" gives "wav".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "";
    std::string ext = path.substr(dot + 1);
    // Bytes above 127 go to tolower as unsigned, since a negative argument is undefined there.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return ext;
}

// The role of a file by its extension, as Max's file browser sorts files into kinds.
bool hasRole(const std::string &path, const char *role) {
    if (std::strcmp(role, "file") == 0)
        return true;
    // Shorter lists leave null slots, which the search skips. An extension may serve several
    // roles: "maxhelp" is both a patcher and a helpfile.
    static const struct {
        const char *role;
        const char *extensions[12];
    } kRoles[] = {
        {"audiofile", {"wav", "aif", "aiff", "aifc", "flac", "mp3", "m4a", "caf", "au", "snd"}},
        {"imagefile", {"png", "jpg", "jpeg", "gif", "tif", "tiff", "bmp", "svg", "pict"}},
        {"moviefile", {"mov", "mp4", "avi", "m4v", "mpg", "mpeg"}},
        {"patcher", {"maxpat", "maxhelp", "json", "pat"}},
        {"helpfile", {"maxhelp"}},
        {"textfile", {"txt", "text", "js", "c", "h", "xml"}},
    };
    const std::string ext = extensionOf(path);
    for (const auto &r : kRoles) {
        if (std::strcmp(r.role, role) != 0)
            continue;
        for (const char *e : r.extensions)
            if (e && ext == e)
                return true;
    }
    return false;
}

// The order of adding matters: the drop takes the first action, or the second when the alternate
// is asked for.
void addAction(t_object *dg, t_object *receiver, t_symbol *msg) {
    DragRecord *d = dragOf(dg);
    if (!d || !receiver || !msg)
        return;
    // The exported add functions are called from the box's code, so an allocation failure ends
    // here as a message instead of an exception crossing into it.
    try {
        d->actions->push_back({receiver, msg});
    } catch (const std::bad_alloc &) {
        object_error(receiver, "no memory for the drop action %s", msg->s_name);
    }
}

// Stores the pointer without copying the text, so pass string literals; the result lets a caller
// refuse in one return statement.
t_max_err refuse(const char **problem, const char *why) {
    if (problem)
        *problem = why;
    return MAX_ERR_GENERIC;
}

} // namespace

extern "C" {

char *jdrag_getitemstring(t_object *dg, long index, long quote, long backslash) {
    DragRecord *d = dragOf(dg);
    if (!d || index < 0 || index >= static_cast<long>(d->items->size()))
        return nullptr;
    std::string text;
    try {
        for (char ch : (*d->items)[static_cast<std::size_t>(index)]) {
            if (backslash && ch == ' ')
                text += '\\';
            text += ch;
        }
        if (quote)
            text = "\"" + text + "\"";
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
    char *copy = sysmem_newptr(static_cast<t_ptr_size>(text.size() + 1));
    if (copy)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

void jdrag_getlocation(t_object *dg, long index, double *xpos, double *ypos) {
    DragRecord *d = dragOf(dg);
    const bool known = d && index >= 0 && index < static_cast<long>(d->items->size());
    if (xpos)
        *xpos = known ? d->x : 0.;
    if (ypos)
        *ypos = known ? d->y : 0.;
}

long jdrag_itemcount(t_object *dg) {
    DragRecord *d = dragOf(dg);
    return d ? static_cast<long>(d->items->size()) : 0;
}

// For a .wav and a .png asked about "audiofile", one of two matches: 1 with JDRAG_MATCHFLAGS_ANY,
// otherwise 0.
long jdrag_matchdragrole(t_object *dx, t_symbol *role, long flags) {
    DragRecord *d = dragOf(dx);
    // Without the empty test, zero matches would equal zero items and count as a full match.
    if (!d || !role || d->items->empty())
        return 0;
    long matching = 0;
    for (const std::string &item : *d->items)
        matching += hasRole(item, role->s_name) ? 1 : 0;
    if (flags & JDRAG_MATCHFLAGS_ANY)
        return matching > 0 ? 1 : 0;
    return matching == static_cast<long>(d->items->size()) ? 1 : 0;
}

void jdrag_add_iterated(t_object *dg, t_object *rcv, t_symbol *msg, const char *desc, void *arg) {
    (void)desc;
    (void)arg;
    addAction(dg, rcv, msg);
}

void jdrag_object_add(t_object *dg, t_object *obj, t_symbol *msg) {
    addAction(dg, obj, msg);
}

void jdrag_box_add(t_object *dg, t_object *box, t_symbol *msg) {
    addAction(dg, box, msg);
}

t_max_err maxhost_box_drop(t_object *box, const char *path, double x, double y, int alternate,
                           const char **problem) {
    if (!box || !path || !*path)
        return refuse(problem, "nothing to drop");
    t_class *c = dragClass();
    auto *d = c ? static_cast<DragRecord *>(object_alloc(c)) : nullptr;
    if (!d)
        return refuse(problem, "no memory for the drag");
    std::vector<std::string> items;
    std::vector<DragAction> actions;
    try {
        items.emplace_back(path);
    } catch (const std::bad_alloc &) {
        object_free(&d->ob);
        return refuse(problem, "no memory for the drag");
    }
    d->items = &items;
    d->actions = &actions;
    d->x = x;
    d->y = y;
    t_object *view = maxhost::viewOfBox(box);
    const bool locked = patcherview_get_locked(view) != 0;
    // The lock state picks the method, so a box may take a file in one state and not the other.
    method asks = zgetfn(box, gensym(locked ? "acceptsdrag_locked" : "acceptsdrag_unlocked"));
    using Asks = long (*)(t_object *, t_object *, t_object *);
    const long accepted = asks ? reinterpret_cast<Asks>(asks)(box, &d->ob, view) : 0;
    t_max_err result = MAX_ERR_NONE;
    if (!asks) {
        result = refuse(problem, "the box takes no drops (it has no acceptsdrag method)");
    } else if (!accepted || actions.empty()) {
        // Accepting is not enough: without a registered action there is no receiver to send the
        // file to.
        result = refuse(problem, "the box does not take this file");
    } else {
        // The first action, or the second with the alt key, as the platform picks among them.
        const DragAction &a = actions[alternate && actions.size() > 1 ? 1 : 0];
        for (const std::string &item : items) {
            t_atom file;
            atom_setsym(&file, gensym(item.c_str()));
            object_method_typed(a.receiver, a.message, 1, &file, nullptr);
        }
    }
    // The vectors go with this scope; the record lets go of them and only the object itself is
    // freed.
    d->items = nullptr;
    d->actions = nullptr;
    object_free(&d->ob);
    return result;
}

} // extern "C"
