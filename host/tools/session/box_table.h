// The boxes a script has made, by name, in creation order: the session's index of the boxes of
// its patchers (each box is a box of a patcher object; see box_maker.h), and the patcher that
// boxes made now go into.
#ifndef MAXHOST_TOOL_BOX_TABLE_H
#define MAXHOST_TOOL_BOX_TABLE_H

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ext.h"
#include "ext_dictionary.h"
#include "text/name_index.h"

namespace maxhost_tool {

class BoxTable {
public:
    BoxTable();
    BoxTable(const BoxTable &) = delete;
    BoxTable &operator=(const BoxTable &) = delete;
    ~BoxTable();

    t_object *find(const std::string &name) const;
    // The box keeps its dictionary (may be null) for its object's life, as a patcher box does,
    // so an object that holds on to it never sees it freed first.
    void add(const std::string &name, t_object *object, t_dictionary *box_dictionary);
    // Frees the object, then its box dictionary. False when there is no such box.
    bool free(const std::string &name);
    // Frees every box, the newest first.
    void freeAll();
    std::vector<t_object *> objects() const; // in creation order
    // Called with the object and its box name when an object of the table is freed other than
    // through free or freeAll (by itself, or by another object), once the table has let it go.
    void onFreedElsewhere(std::function<void(t_object *, const std::string &)> fn) {
        freed_elsewhere_ = std::move(fn);
    }
    // An object is being freed (the host's free sink): when it is one of the table's boxes,
    // its name goes and its box dictionary is freed, so that the name is "no box" from now on.
    void forget(t_object *x);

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
    // object -> place in boxes_: a free the table did not make finds its box at once.
    std::unordered_map<t_object *, std::size_t> by_object_;
    std::function<void(t_object *, const std::string &)> freed_elsewhere_;
    // The last box found: a script sends to one box line after line, and comparing its name
    // is cheaper than hashing it. Forgotten whenever a box is added or freed.
    mutable std::string last_name_;
    mutable t_object *last_object_ = nullptr;
    t_object *patcher_ = nullptr;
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
