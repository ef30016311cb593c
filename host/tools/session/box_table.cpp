// The session's boxes by name and in creation order.
#include "session/box_table.h"

#include <new>

namespace maxhost_tool {

namespace {

bool sameName(const std::string &a, const std::string &b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

} // namespace

std::size_t BoxTable::placeOf(const std::string &name) const {
    return by_name_.find(name,
                         [this](std::size_t i) -> const std::string & { return boxes_[i].name; });
}

t_object *BoxTable::find(const std::string &name) const {
    if (last_object_ && sameName(name, last_name_))
        return last_object_;
    const std::size_t place = placeOf(name);
    if (place == NameIndex::npos)
        return nullptr;
    last_object_ = nullptr; // until the name is stored whole
    last_name_ = name;
    last_object_ = boxes_[place].object;
    return last_object_;
}

void BoxTable::add(const std::string &name, t_object *object, t_dictionary *box_dictionary) {
    last_object_ = nullptr;
    boxes_.push_back(Box{name, object, box_dictionary});
    try {
        // A second box of one name (callers check first) stays reachable by the first only.
        if (placeOf(name) == NameIndex::npos)
            by_name_.insert(name, boxes_.size() - 1);
    } catch (...) {
        boxes_.pop_back();
        throw;
    }
}

void BoxTable::freeBox(const Box &box) {
    object_free(box.object);
    if (box.box_dictionary)
        object_free(box.box_dictionary);
}

void BoxTable::closeUp() {
    if (freed_ * 2 < boxes_.size() || freed_ < 64)
        return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        if (boxes_[i].object) {
            if (kept != i) // a string moved onto itself may come out empty
                boxes_[kept] = std::move(boxes_[i]);
            ++kept;
        }
    boxes_.resize(kept);
    freed_ = 0;
    by_name_.clear();
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        if (placeOf(boxes_[i].name) == NameIndex::npos)
            by_name_.insert(boxes_[i].name, i);
}

void BoxTable::forget(const std::string &name, t_object *object) {
    last_object_ = nullptr;
    const std::size_t place = placeOf(name);
    if (place == NameIndex::npos || boxes_[place].object != object)
        return;
    t_dictionary *dictionary = boxes_[place].box_dictionary;
    by_name_.erase(name, place);
    if (place + 1 == boxes_.size()) {
        boxes_.pop_back();
    } else {
        boxes_[place].object = nullptr;
        boxes_[place].box_dictionary = nullptr;
        ++freed_;
    }
    // The object is still being freed: its dictionary must outlive it.
    if (dictionary) {
        try {
            orphans_.push_back(dictionary);
        } catch (const std::bad_alloc &) {
            // Lost rather than freed under an object that may still read it.
        }
    }
    closeUp();
}

void BoxTable::freeOrphans() {
    std::vector<t_dictionary *> orphans;
    orphans.swap(orphans_);
    for (t_dictionary *d : orphans)
        object_free(d);
}

bool BoxTable::free(const std::string &name) {
    freeOrphans();
    last_object_ = nullptr;
    const std::size_t place = placeOf(name);
    if (place == NameIndex::npos)
        return false;
    const Box box = boxes_[place];
    // Out of the table first, so a free function that posts sees a consistent table.
    by_name_.erase(name, place);
    if (place + 1 == boxes_.size()) {
        boxes_.pop_back();
    } else {
        boxes_[place].object = nullptr;
        boxes_[place].box_dictionary = nullptr;
        ++freed_;
    }
    freeBox(box);
    last_object_ = nullptr; // a free function may have looked a box up meanwhile
    closeUp();
    return true;
}

void BoxTable::freeAll() {
    freeOrphans();
    last_object_ = nullptr;
    while (!boxes_.empty()) {
        const Box box = boxes_.back();
        by_name_.erase(box.name, boxes_.size() - 1);
        boxes_.pop_back();
        last_object_ = nullptr;
        if (box.object)
            freeBox(box);
        else
            --freed_;
    }
    last_object_ = nullptr;
    freeOrphans();
}

std::vector<t_object *> BoxTable::objects() const {
    std::vector<t_object *> out;
    out.reserve(boxes_.size() - freed_);
    for (const Box &b : boxes_)
        if (b.object)
            out.push_back(b.object);
    return out;
}

} // namespace maxhost_tool
