#include "session/named_receivers.h"

#include <algorithm>
#include <map>
#include <new>
#include <vector>

namespace maxhost_tool {

namespace {

struct Receiver {
    void *ctx;
    ReceiveFn fn;
};

std::map<t_symbol *, std::vector<Receiver>> &table() {
    static std::map<t_symbol *, std::vector<Receiver>> receivers;
    return receivers;
}

bool still_there(t_symbol *name, void *ctx) {
    auto it = table().find(name);
    return it != table().end() &&
           std::any_of(it->second.begin(), it->second.end(),
                       [ctx](const Receiver &r) { return r.ctx == ctx; });
}

} // namespace

bool receiver_add(t_symbol *name, void *ctx, ReceiveFn fn) {
    try {
        table()[name].push_back(Receiver{ctx, fn});
        return true;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

void receiver_remove(t_symbol *name, void *ctx) {
    auto it = table().find(name);
    if (it == table().end())
        return;
    auto &list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [ctx](const Receiver &r) { return r.ctx == ctx; }),
               list.end());
    if (list.empty())
        table().erase(it);
}

void receivers_deliver(t_symbol *name, t_symbol *s, long ac, t_atom *av) {
    auto it = table().find(name);
    if (it == table().end())
        return;
    // A copy, since a receiver may make or free receivers of this name; each is checked
    // again before it is reached.
    std::vector<Receiver> list;
    try {
        list = it->second;
    } catch (const std::bad_alloc &) {
        error("no memory to send to %s", name->s_name);
        return;
    }
    for (const Receiver &r : list)
        if (still_there(name, r.ctx))
            r.fn(r.ctx, s, ac, av);
}

} // namespace maxhost_tool
