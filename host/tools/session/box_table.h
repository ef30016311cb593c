// The boxes a script has made, by name, in creation order.
#ifndef MAXHOST_TOOL_BOX_TABLE_H
#define MAXHOST_TOOL_BOX_TABLE_H

#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "ext.h"
#include "ext_dictionary.h"
#include "text/name_hash.h"

namespace maxhost_tool {

class BoxTable {
public:
    BoxTable() = default;
    BoxTable(const BoxTable &) = delete;
    BoxTable &operator=(const BoxTable &) = delete;
    ~BoxTable() { free_all(); }

    t_object *find(const std::string &name) const;
    // The box keeps its dictionary (may be null) for its object's life, as a patcher box does,
    // so an object that holds on to it never sees it freed first.
    void add(const std::string &name, t_object *object, t_dictionary *box_dictionary);
    // Frees the object, then its box dictionary. False when there is no such box.
    bool free(const std::string &name);
    // Frees every box, the newest first.
    void free_all();
    std::vector<t_object *> objects() const; // in creation order

private:
    struct Box {
        std::string name;
        t_object *object;
        t_dictionary *box_dictionary;
    };
    static void free_box(const Box &box);
    // In creation order, and by name: every operation costs the same whatever the count (a
    // patch may hold a million boxes).
    std::list<Box> boxes_;
    std::unordered_map<std::string, std::list<Box>::iterator, NameHash> by_name_;
    // The last box found: a script sends to one box line after line, and comparing its name
    // is cheaper than hashing it. Forgotten whenever a box is added or freed.
    mutable std::string last_name_;
    mutable t_object *last_object_ = nullptr;
};

} // namespace maxhost_tool

#endif
