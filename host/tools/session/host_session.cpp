#include "session/host_session.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "jpatcher_api.h"

#include "maxhost/host.h"
#include "patch/box_maker.h"
#include "patch/patch_open.h"
#include "session/box_directory.h"
#include "session/output_buffer.h"
#include "text/atom_text.h"

namespace maxhost_tool {

namespace {

// The sessions alive, the oldest first: a test may hold two, and the host's hooks reach the
// one whose patchers a box is of.
std::vector<HostSession *> &liveSessions() {
    static std::vector<HostSession *> sessions;
    return sessions;
}

t_object *boxFromDictionary(void *, t_object *patcher, t_dictionary *box) {
    HostSession *session = nullptr;
    for (HostSession *s : liveSessions())
        if (s->holdsPatcher(patcher))
            session = s;
    if (!session) {
        object_error(patcher, "newobject: the patcher is no session's");
        return nullptr;
    }
    try {
        return makeBoxFromDictionary(session->boxes, patcher, box);
    } catch (const ScriptError &e) {
        object_error(patcher, "newobject: %s", e.what());
    } catch (const std::bad_alloc &) {
        object_error(patcher, "newobject: out of memory");
    }
    return nullptr;
}

// An external's fileload and its kin open into the newest session: the one running the
// script or patch whose object asks (the older ones of a test wait beneath it).
t_object *patchForExternal(void *, const char *path, const char *text, long len, long ac,
                           const t_atom *av) {
    if (liveSessions().empty() || !path)
        return nullptr;
    try {
        const std::string contents = text ? std::string(text, static_cast<std::size_t>(len)) : "";
        return openPatchForExternal(*liveSessions().back(), path, text ? &contents : nullptr, ac,
                                    av);
    } catch (const std::bad_alloc &) {
        error("%s: out of memory", path);
        return nullptr;
    }
}

} // namespace

HostSession::HostSession() {
    boxDirectorySet(&boxes);
    // A box deleted by scripting, freed with its patcher or by itself leaves the index through
    // the host's free sink (BoxTable::forget); it leaves no preset line either.
    boxes.onFreedElsewhere(
        [this](t_object *x, const std::string &name) { presets.forgetObject(x, name); });
    top_patcher_ = newPatcher(nullptr, "", "");
    boxes.setPatcher(top_patcher_);
    liveSessions().push_back(this);
    maxhost_set_box_maker(boxFromDictionary, nullptr);
    maxhost_set_patch_opener(patchForExternal, nullptr);
}

// The boxes go in this body, before the dictionaries and presets they may hold and before the
// patchers; a built-in freed with them must find the directory empty.
HostSession::~HostSession() {
    boxDirectoryClear(&boxes);
    boxes.freeAll();
    auto &live = liveSessions();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (live.empty()) {
        maxhost_set_box_maker(nullptr, nullptr);
        maxhost_set_patch_opener(nullptr, nullptr);
    }
}

bool HostSession::holdsPatcher(t_object *patcher) const {
    t_object *top = jpatcher_get_toppatcher(patcher);
    return std::find(patchers_.list.begin(), patchers_.list.end(), top) != patchers_.list.end();
}

HostSession::Patchers::~Patchers() {
    while (!list.empty()) {
        t_object *p = list.back();
        list.pop_back();
        // A patcher an external opened (fileload) it may free itself, as the platform lets it;
        // one gone already, or whose place a newer patcher of this list took, is passed over.
        if (!object_isnogood(p) && jpatcher_is_patcher(p))
            object_free(p);
    }
}

t_object *HostSession::newPatcher(t_object *owner, const std::string &name,
                                  const std::string &path) {
    t_object *p = maxhost_patcher_new(owner, name.c_str(), path.c_str());
    if (!p)
        return nullptr;
    try {
        patchers_.list.push_back(p);
    } catch (const std::bad_alloc &) {
        object_free(p);
        return nullptr;
    }
    return p;
}

// The newest session alive (the one a script runs in; a test may hold two at once).
HostSession *currentHostSession() {
    const auto &live = liveSessions();
    return live.empty() ? nullptr : live.back();
}

void HostSession::report(const std::string &where, const std::string &what) {
    failed_ = true;
    flushOutput(); // so a terminal shows the error after the lines that led to it
    // Names in it come from files and scripts: escaped, so that the report stays one line.
    std::fprintf(stderr, "maxhost: %s: %s\n", consoleText(where.c_str()).c_str(),
                 consoleText(what.c_str()).c_str());
}

} // namespace maxhost_tool
