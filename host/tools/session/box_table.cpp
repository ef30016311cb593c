#include "session/box_table.h"

namespace maxhost_tool {

t_object *BoxTable::find(const std::string &name) const {
    for (const Box &b : boxes_)
        if (b.name == name)
            return b.object;
    return nullptr;
}

void BoxTable::add(const std::string &name, t_object *object, t_dictionary *box_dictionary) {
    boxes_.push_back(Box{name, object, box_dictionary});
}

void BoxTable::free_box(const Box &box) {
    object_free(box.object);
    if (box.box_dictionary)
        object_free(box.box_dictionary);
}

bool BoxTable::free(const std::string &name) {
    for (auto it = boxes_.begin(); it != boxes_.end(); ++it)
        if (it->name == name) {
            Box box = *it;
            boxes_.erase(it); // first, so a free function that posts sees a consistent table
            free_box(box);
            return true;
        }
    return false;
}

void BoxTable::free_all() {
    while (!boxes_.empty()) {
        Box box = boxes_.back();
        boxes_.pop_back();
        free_box(box);
    }
}

std::vector<t_object *> BoxTable::objects() const {
    std::vector<t_object *> out;
    for (const Box &b : boxes_)
        out.push_back(b.object);
    return out;
}

} // namespace maxhost_tool
