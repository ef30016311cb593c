// Symbol interning: one record per distinct text, kept for the life of the process.
#include "ext.h"

#include <string>
#include <unordered_map>

namespace {

// Node-based map: neither the key text nor the record moves once inserted, so a symbol's
// s_name can point into its key.
using SymbolTable = std::unordered_map<std::string, t_symbol>;

SymbolTable &table() {
    // Never destroyed: plug-ins may still hold symbols while the process exits.
    static SymbolTable *t = new SymbolTable(4096);
    return *t;
}

} // namespace

extern "C" t_symbol *gensym(const char *s) {
    auto inserted = table().try_emplace(s ? s : "", t_symbol{nullptr, nullptr});
    t_symbol &sym = inserted.first->second;
    if (inserted.second) sym.s_name = const_cast<char *>(inserted.first->first.c_str());
    return &sym;
}
