#include "session/host_session.h"

#include <cstdio>

#include "maxhost/host.h"
#include "patch/box_maker.h"
#include "session/box_directory.h"
#include "session/output_buffer.h"

namespace maxhost_tool {

namespace {

// A box that leaves its patcher (deleted by scripting, or its patcher freed) leaves the
// session's index with it.
void boxGone(void *ctx, t_object *object) {
    const char *name = maxhost_boxname(object);
    if (name)
        static_cast<HostSession *>(ctx)->boxes.forget(name, object);
}

t_object *boxFromDictionary(void *ctx, t_object *patcher, t_dictionary *box) {
    try {
        return makeBoxFromDictionary(static_cast<HostSession *>(ctx)->boxes, patcher, box);
    } catch (const ScriptError &e) {
        object_error(patcher, "newobject: %s", e.what());
    } catch (const std::bad_alloc &) {
        object_error(patcher, "newobject: out of memory");
    }
    return nullptr;
}

} // namespace

HostSession::HostSession() {
    boxDirectorySet(&boxes);
    top_patcher_ = newPatcher(nullptr, "", "");
    boxes.setPatcher(top_patcher_);
    maxhost_set_box_gone_hook(boxGone, this);
    maxhost_set_box_maker(boxFromDictionary, this);
}

// The boxes go in this body, before the dictionaries and presets they may hold and before the
// patchers; a built-in freed with them must find the directory empty.
HostSession::~HostSession() {
    boxDirectoryClear(&boxes);
    boxes.freeAll();
    maxhost_set_box_gone_hook(nullptr, nullptr);
    maxhost_set_box_maker(nullptr, nullptr);
}

HostSession::Patchers::~Patchers() {
    while (!list.empty()) {
        t_object *p = list.back();
        list.pop_back();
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

void HostSession::report(const std::string &where, const std::string &what) {
    failed_ = true;
    flushOutput(); // so a terminal shows the error after the lines that led to it
    std::fprintf(stderr, "maxhost: %s: %s\n", where.c_str(), what.c_str());
}

} // namespace maxhost_tool
