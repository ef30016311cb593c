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

// Counts the changes to the table: a delivery that sees it unchanged knows that every receiver
// it copied is still there without searching for each.
unsigned long changes = 0;

bool stillThere(t_symbol *name, void *ctx) {
    auto it = table().find(name);
    return it != table().end() && std::any_of(it->second.begin(), it->second.end(),
                                              [ctx](const Receiver &r) { return r.ctx == ctx; });
}

} // namespace

bool receiver_add(t_symbol *name, void *ctx, ReceiveFn fn) {
    try {
        table()[name].push_back(Receiver{ctx, fn});
        ++changes;
        return true;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

void receiverRemove(t_symbol *name, void *ctx) {
    auto it = table().find(name);
    if (it == table().end())
        return;
    auto &list = it->second;
    list.erase(
        std::remove_if(list.begin(), list.end(), [ctx](const Receiver &r) { return r.ctx == ctx; }),
        list.end());
    ++changes;
    if (list.empty())
        table().erase(it);
}

void receiversDeliver(t_symbol *name, t_symbol *s, long ac, t_atom *av) {
    auto it = table().find(name);
    if (it == table().end())
        return;
    // A copy, since a receiver may make or free receivers of this name; each is checked
    // again before it is reached once the table has changed. The copy is on the stack for the
    // receivers of an ordinary name, so a message allocates nothing.
    constexpr std::size_t kInline = 16;
    Receiver inline_copy[kInline];
    std::vector<Receiver> heap_copy;
    const std::size_t count = it->second.size();
    Receiver *list = inline_copy;
    if (count > kInline) {
        try {
            heap_copy = it->second;
        } catch (const std::bad_alloc &) {
            error("no memory to send to %s", name->s_name);
            return;
        }
        list = heap_copy.data();
    } else {
        std::copy(it->second.begin(), it->second.end(), inline_copy);
    }
    const unsigned long before = changes;
    for (std::size_t i = 0; i < count; ++i)
        if (changes == before || stillThere(name, list[i].ctx))
            list[i].fn(list[i].ctx, s, ac, av);
}

} // namespace maxhost_tool
