// The session's boxes by name and in creation order.
#include "session/box_table.h"

#include "maxhost/host.h"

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

// Every box table alive, each told of every object the host frees.
std::vector<BoxTable *> &liveTables() {
    static std::vector<BoxTable *> tables;
    return tables;
}

void objectFreed(void *, t_object *x) {
    // By index: forgetting may free a box dictionary, whose free comes back here.
    for (std::size_t i = 0; i < liveTables().size(); ++i)
        liveTables()[i]->forget(x);
}

} // namespace

BoxTable::BoxTable() {
    liveTables().push_back(this);
    maxhost_set_free_sink(objectFreed, nullptr);
}

BoxTable::~BoxTable() {
    freeAll();
    auto &tables = liveTables();
    for (std::size_t i = 0; i < tables.size(); ++i)
        if (tables[i] == this) {
            tables.erase(tables.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    if (tables.empty())
        maxhost_set_free_sink(nullptr, nullptr);
}

void BoxTable::forget(t_object *x) {
    if (by_object_.empty())
        return;
    const auto it = by_object_.find(x);
    if (it == by_object_.end())
        return;
    const std::size_t place = it->second;
    by_object_.erase(it);
    const Box box = boxes_[place];
    by_name_.erase(box.name, place);
    if (place + 1 == boxes_.size()) {
        boxes_.pop_back();
    } else {
        boxes_[place].object = nullptr;
        boxes_[place].box_dictionary = nullptr;
        ++freed_;
    }
    last_object_ = nullptr;
    // The object is gone: the dictionary it was made with goes with it, as with free.
    if (box.box_dictionary)
        object_free(box.box_dictionary);
    if (freed_elsewhere_)
        freed_elsewhere_(x, box.name);
    closeUp();
}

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
        if (object)
            by_object_[object] = boxes_.size() - 1;
        // A second box of one name (callers check first) stays reachable by the first only.
        if (placeOf(name) == NameIndex::npos)
            by_name_.insert(name, boxes_.size() - 1);
    } catch (...) {
        if (object) {
            const auto it = by_object_.find(object);
            if (it != by_object_.end() && it->second == boxes_.size() - 1)
                by_object_.erase(it);
        }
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
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        if (placeOf(boxes_[i].name) == NameIndex::npos)
            by_name_.insert(boxes_[i].name, i);
        by_object_[boxes_[i].object] = i;
    }
}

bool BoxTable::free(const std::string &name) {
    last_object_ = nullptr;
    const std::size_t place = placeOf(name);
    if (place == NameIndex::npos)
        return false;
    const Box box = boxes_[place];
    // Out of the table first, so a free function that posts sees a consistent table.
    by_name_.erase(name, place);
    by_object_.erase(box.object);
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
    last_object_ = nullptr;
    while (!boxes_.empty()) {
        const Box box = boxes_.back();
        by_name_.erase(box.name, boxes_.size() - 1);
        by_object_.erase(box.object);
        boxes_.pop_back();
        last_object_ = nullptr;
        if (box.object)
            freeBox(box);
        else
            --freed_;
    }
    last_object_ = nullptr;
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
