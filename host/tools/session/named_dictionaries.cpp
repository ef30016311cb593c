/*
 * Keeps the script's dictionaries registered with the host and owns them until they are redefined
 * or the table is destroyed.
 */
#include "session/named_dictionaries.h"

#include "ext.h"
#include "ext_dictobj.h"

namespace maxhost_tool {

NamedDictionaries::~NamedDictionaries() {
    for (auto &entry : dictionaries_)
        drop(entry.second);
}

void NamedDictionaries::drop(t_dictionary *d) {
    dictobj_unregister(d);
    object_free(d);
}

bool NamedDictionaries::define(const std::string &name, t_dictionary *d, std::string &error) {
    t_symbol *wanted = gensym(name.c_str());
    auto ours = dictionaries_.find(name);
    if (ours != dictionaries_.end()) {
        // The old dictionary is unregistered first, so that its name is free when d registers.
        drop(ours->second);
        dictionaries_.erase(ours);
    } else if (t_dictionary *other = dictobj_findregistered_retain(wanted)) {
        // The lookup only tests the name, so the reference it retained is given back.
        dictobj_release(other);
        object_free(d);
        error = "a dictionary named " + name + " is registered already, not by the script";
        return false;
    }
    t_symbol *used = wanted;
    // Registration may change the symbol passed in; a d registered under another name is
    // unregistered before it is freed.
    if (!dictobj_register(d, &used) || used != wanted) {
        if (used != wanted)
            dictobj_unregister(d);
        object_free(d);
        error = "the host did not register the dictionary as " + name;
        return false;
    }
    dictionaries_[name] = d;
    return true;
}

} // namespace maxhost_tool
