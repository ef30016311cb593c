#include "session/box_table.h"

namespace maxhost_tool {

namespace {

bool same_name(const std::string &a, const std::string &b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

} // namespace

t_object *BoxTable::find(const std::string &name) const {
    if (last_object_ && same_name(name, last_name_))
        return last_object_;
    const auto it = by_name_.find(name);
    if (it == by_name_.end())
        return nullptr;
    last_object_ = nullptr; // until the name is stored whole
    last_name_ = name;
    last_object_ = it->second->object;
    return last_object_;
}

void BoxTable::add(const std::string &name, t_object *object, t_dictionary *box_dictionary) {
    last_object_ = nullptr;
    boxes_.push_back(Box{name, object, box_dictionary});
    try {
        // A second box of one name (callers check first) stays reachable by the first only.
        by_name_.emplace(name, std::prev(boxes_.end()));
    } catch (...) {
        boxes_.pop_back();
        throw;
    }
}

void BoxTable::free_box(const Box &box) {
    object_free(box.object);
    if (box.box_dictionary)
        object_free(box.box_dictionary);
}

bool BoxTable::free(const std::string &name) {
    last_object_ = nullptr;
    const auto found = by_name_.find(name);
    if (found == by_name_.end())
        return false;
    const Box box = *found->second;
    // Out of the table first, so a free function that posts sees a consistent table.
    boxes_.erase(found->second);
    by_name_.erase(found);
    free_box(box);
    last_object_ = nullptr; // a free function may have looked a box up meanwhile
    return true;
}

void BoxTable::free_all() {
    last_object_ = nullptr;
    while (!boxes_.empty()) {
        const Box box = boxes_.back();
        const auto found = by_name_.find(box.name);
        if (found != by_name_.end() && found->second == std::prev(boxes_.end()))
            by_name_.erase(found);
        boxes_.pop_back();
        last_object_ = nullptr;
        free_box(box);
    }
    last_object_ = nullptr;
}

std::vector<t_object *> BoxTable::objects() const {
    std::vector<t_object *> out;
    out.reserve(boxes_.size());
    for (const Box &b : boxes_)
        out.push_back(b.object);
    return out;
}

} // namespace maxhost_tool
