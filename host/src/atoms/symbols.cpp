// Symbol interning: one record per distinct text, kept for the life of the process.
#include "ext.h"
#include "maxhost/seeded_hash.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

// A symbol's record and its text in one block that never moves, so that s_name and the
// table's key can point into it, and a lookup of a known text allocates nothing.
struct Interned {
    t_symbol sym;
    char text[1];
};

// Hashed under the process's random key: texts chosen ahead (the keys of one dictionary
// file, say) cannot all fall into one slot.
using SymbolTable = std::unordered_map<std::string_view, t_symbol *, maxhost::SeededStringHash>;

SymbolTable &table() {
    // Never destroyed: plug-ins may still hold symbols while the process exits.
    static SymbolTable *t = new SymbolTable(4096);
    return *t;
}

t_symbol *intern(std::string_view text) {
    void *block = ::operator new(sizeof(Interned) + text.size(), std::nothrow);
    if (!block)
        return nullptr;
    auto *record = static_cast<Interned *>(block);
    if (!text.empty())
        std::memcpy(record->text, text.data(), text.size());
    record->text[text.size()] = '\0';
    record->sym.s_name = record->text;
    record->sym.s_thing = nullptr;
    try {
        table().emplace(std::string_view(record->text, text.size()), &record->sym);
    } catch (const std::bad_alloc &) {
        ::operator delete(block);
        return nullptr;
    }
    return &record->sym;
}

// Max lets gensym be called from any thread (a worker naming a message it defers, say): the
// table is one, so every lookup and insertion holds its lock. A symbol, once made, never moves
// or changes, so what a caller does with it afterwards needs no lock.
std::mutex &tableLock() {
    static std::mutex *lock = new std::mutex(); // never destroyed, as the table
    return *lock;
}

} // namespace

// A text that cannot be interned for want of memory gives the empty symbol, with an error on
// the console: gensym never fails, so no caller has to check it. The empty symbol itself is
// interned with the table, before memory can have run out.
extern "C" t_symbol *gensym(const char *s) {
    const std::string_view text(s ? s : "");
    t_symbol *empty = nullptr;
    {
        std::lock_guard<std::mutex> hold(tableLock());
        static t_symbol *const first = intern(std::string_view());
        empty = first;
        SymbolTable &t = table();
        auto found = t.find(text);
        if (found != t.end())
            return found->second;
        if (t_symbol *made = intern(text))
            return made;
    }
    // Posted outside the lock: the console may make symbols of its own.
    error("gensym: out of memory, a symbol of %zu characters is the empty symbol", text.size());
    return empty;
}

// A symbol that begins and ends with a double quote, without the pair; any other as it is.
extern "C" t_symbol *symbol_stripquotes(t_symbol *s) {
    if (!s)
        return nullptr;
    const std::string_view text(s->s_name);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return gensym(std::string(text.substr(1, text.size() - 2)).c_str());
    return s;
}
