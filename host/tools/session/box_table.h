// The boxes a script has made, by name, in creation order: the session's index of the boxes of
// its patchers (each box is a box of a patcher object; see box_maker.h), and the patcher that
// boxes made now go into.
#ifndef MAXHOST_TOOL_BOX_TABLE_H
#define MAXHOST_TOOL_BOX_TABLE_H

#include <string>
#include <vector>

#include "ext.h"
#include "ext_dictionary.h"
#include "text/name_index.h"

namespace maxhost_tool {

class BoxTable {
public:
    BoxTable() = default;
    BoxTable(const BoxTable &) = delete;
    BoxTable &operator=(const BoxTable &) = delete;
    ~BoxTable() { freeAll(); }

    t_object *find(const std::string &name) const;
    // The box keeps its dictionary (may be null) for its object's life, as a patcher box does,
    // so an object that holds on to it never sees it freed first.
    void add(const std::string &name, t_object *object, t_dictionary *box_dictionary);
    // Frees the object, then its box dictionary. False when there is no such box.
    bool free(const std::string &name);
    // Frees every box, the newest first.
    void freeAll();
    std::vector<t_object *> objects() const; // in creation order
    // Drops the box of that name and object from the table without freeing its object (it is
    // going already: its patcher let it go). Its dictionary is freed once the table next
    // frees a box, or closes, after the object is gone.
    void forget(const std::string &name, t_object *object);

    // The patcher that boxes made now go into (null: none, the objects stand alone).
    t_object *patcher() const { return patcher_; }
    void setPatcher(t_object *patcher) { patcher_ = patcher; }

private:
    struct Box {
        std::string name;
        t_object *object; // null: a box freed, its place kept until the table closes up
        t_dictionary *box_dictionary;
    };
    static void freeBox(const Box &box);
    std::size_t placeOf(const std::string &name) const;
    // Drops the places of freed boxes once they are as many as the boxes left, and files the
    // rest anew: each free costs the same on average whatever the count.
    void closeUp();
    // In creation order, and by name: every operation costs the same whatever the count (a
    // patch may hold a million boxes).
    std::vector<Box> boxes_;
    std::size_t freed_ = 0; // places of boxes_ whose box is freed
    NameIndex by_name_;     // name -> place in boxes_
    // The last box found: a script sends to one box line after line, and comparing its name
    // is cheaper than hashing it. Forgotten whenever a box is added or freed.
    mutable std::string last_name_;
    mutable t_object *last_object_ = nullptr;
    t_object *patcher_ = nullptr;
    std::vector<t_dictionary *> orphans_; // dictionaries of forgotten boxes, freed later
    void freeOrphans();
};

// Makes boxes go into another patcher while it lives (a subpatcher being opened), then back.
class PatcherScope {
public:
    PatcherScope(BoxTable &boxes, t_object *patcher) : boxes_(boxes), outer_(boxes.patcher()) {
        boxes_.setPatcher(patcher);
    }
    ~PatcherScope() { boxes_.setPatcher(outer_); }
    PatcherScope(const PatcherScope &) = delete;
    PatcherScope &operator=(const PatcherScope &) = delete;

private:
    BoxTable &boxes_;
    t_object *outer_;
};

} // namespace maxhost_tool

#endif
