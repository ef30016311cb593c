// The dictionaries that `dict` lines registered, by name.
#ifndef MAXHOST_TOOL_NAMED_DICTIONARIES_H
#define MAXHOST_TOOL_NAMED_DICTIONARIES_H

#include <map>
#include <string>

#include "ext.h"
#include "ext_dictionary.h"

namespace maxhost_tool {

class NamedDictionaries {
public:
    NamedDictionaries() = default;
    NamedDictionaries(const NamedDictionaries &) = delete;
    NamedDictionaries &operator=(const NamedDictionaries &) = delete;
    ~NamedDictionaries();

    // Registers d under name, taking it over. A name a script defined before is defined anew
    // (the old dictionary is unregistered and freed); a name that something else registered
    // (an object's dictionary) is refused, since freeing that one would pull it from under its
    // owner. On refusal d is freed and error says why.
    bool define(const std::string &name, t_dictionary *d, std::string &error);

private:
    static void drop(t_dictionary *d);
    std::map<std::string, t_dictionary *> dictionaries_;
};

} // namespace maxhost_tool

#endif
