// The host's private records behind classes, objects, attributes and outlets: the records that
// every room reads. Each block names the file whose functions make and free what it describes;
// the functions themselves are declared in their own room's headers. The order of the rooms,
// and why each file is where it is: ROOMS.md.
#pragma once

#include "ext.h"
#include "ext_obex.h"
#include "objects/method_table.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace maxhost {

// AttributeList: whole here (its few methods inline). Filled by attributes/object_attributes.cpp
// and objects/classes.cpp.
//
// An ordered set of attribute objects, found by name. Every box holds one of about ten
// entries and every attribute object an empty one, so a short list is searched through its
// names side by side (no allocation per entry); the hash index is made only for lists longer
// than `indexedFrom`, such as large classes. An entry may hold no object yet: a box attribute
// whose value is in the box's record (box_attribute_record.h), made when asked for.
struct AttributeList {
    static constexpr std::size_t indexedFrom = 16;
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    std::vector<t_object *> order;
    std::vector<t_symbol *> names; // names[i] is the name of order[i]
    // Made once the list is long: one word in every object while it is not.
    std::unique_ptr<std::unordered_map<t_symbol *, std::size_t>> byName;
    // The place of `name`, or npos.
    std::size_t place(t_symbol *name) const {
        if (!byName) {
            for (std::size_t i = 0; i < names.size(); ++i)
                if (names[i] == name)
                    return i;
            return npos;
        }
        auto it = byName->find(name);
        return it == byName->end() ? npos : it->second;
    }
    // The object of `name`; null when there is none, or none made yet.
    t_object *find(t_symbol *name) const {
        const std::size_t i = place(name);
        return i == npos ? nullptr : order[i];
    }
    // Appends attr (may be null) as `name`, not there yet. Throws std::bad_alloc, the list left
    // as it was.
    void add(t_symbol *name, t_object *attr) {
        names.push_back(name);
        try {
            order.push_back(attr);
            try {
                if (byName) {
                    byName->emplace(name, order.size() - 1);
                } else if (order.size() > indexedFrom) {
                    auto index = std::make_unique<std::unordered_map<t_symbol *, std::size_t>>();
                    for (std::size_t i = 0; i < order.size(); ++i)
                        index->emplace(names[i], i);
                    byName = std::move(index);
                }
            } catch (...) {
                if (byName)
                    byName->erase(name);
                order.pop_back();
                throw;
            }
        } catch (...) {
            names.pop_back();
            throw;
        }
    }
    // Takes out the entry at `i` (object_deleteattr); the places after it move down by one.
    void removeAt(std::size_t i) {
        order.erase(order.begin() + static_cast<std::ptrdiff_t>(i));
        names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
        if (byName) {
            byName->clear();
            for (std::size_t j = 0; j < names.size(); ++j)
                byName->emplace(names[j], j);
        }
    }
    void reserve(std::size_t n) {
        order.reserve(n);
        names.reserve(n);
    }
    void clear() {
        order.clear();
        names.clear();
        byName.reset();
    }
};

} // namespace maxhost

namespace maxhost {
struct BoxAttributeRecord;
struct PatchBoxRecord;

// One class_sticky entry (attributes/class_sticky.cpp): an attribute-attribute given to each
// attribute ("sticky_attr") or method ("sticky_method") the class gains until it is cleared.
struct StickyEntry {
    t_symbol *name = nullptr;
    t_object *attr = nullptr; // holds the value; freed when the entry is cleared
    bool forMethods = false;
    std::vector<t_symbol *> methodsBefore; // the methods the class had when the entry began
};

} // namespace maxhost

// maxhost_class_data: objects/classes.cpp (class_new, class_addmethod, unregisterClass).
struct maxhost_class_data {
    method newfn = nullptr;
    method freefn = nullptr;
    long size = 0;
    std::vector<short> newforms;
    maxhost::MethodTable methods;
    maxhost::AttributeList attributes;
    t_symbol *nameSpace = nullptr;
    struct _hashtab *methodObjects = nullptr;   // class_extra_lookup "methods", made on first ask
    std::vector<maxhost::StickyEntry> stickies; // class_sticky entries not cleared yet
    // Set once an object of the class has filed its "anything" under another selector, so
    // that a method or attribute added later makes them forget it (forgetAnythingAliases).
    // Set by a delivery, on whatever thread it runs.
    std::atomic<bool> anythingAliased{false};
};

namespace maxhost {

struct OutletObject;
struct ProxyObject;

// ObjectExtras: objects/obex.cpp (the obex), messages/inlets.cpp (proxies, typed
// inlets).
//
// What few objects have: an obex, proxies, typed inlets. Kept apart, made on first use, so that
// every other object (outlets, attributes, most boxes) carries one word for them.
struct ObjectExtras {
    std::vector<std::pair<t_symbol *, t_object *>> obex;
    // Keys whose object the obex owns (object_obex_storeflags, OBJ_FLAG_OBJ): freed with the
    // object, or when another value is stored under the key.
    std::vector<t_symbol *> ownedObex;
    std::vector<ProxyObject *> proxies; // the live proxies of this object, in creation order
    std::vector<std::pair<long, char>> typedInlets; // intin ('i') and floatin ('f') by number
    std::vector<long> freedProxyInlets;             // inlets whose proxy the external has freed
    // object_sticky entries not cleared yet (attributes/class_sticky.cpp): given to each
    // attribute the object adds itself; their attributes are freed with the object.
    std::vector<StickyEntry> stickies;
};

// ObjectState: lifetime/object_lifetime.cpp (object_alloc, object_free); objects/objects.cpp
// (which objects live).
struct ObjectState {
    t_class *cls = nullptr;
    // The class's methods, one load nearer than through cls: every delivery looks here.
    const maxhost::MethodTable *methods = nullptr;
    // The method the last message found: a box is mostly sent one selector again and again,
    // and this is one load where the table is a hash and a probe. One word, so a reader on
    // another thread sees an entry whole (each entry knows its own selector).
    std::atomic<const maxhost::MethodEntry *> lastMethod{nullptr};
    // Read by every delivery too, so kept in the same cache line as the three above.
    long inlets = 1;
    long currentInlet = 0;
    long refcount = 1;
    bool hasBox = false;
    std::string boxname;
    std::vector<OutletObject *> outlets;  // left to right
    std::vector<OutletObject *> incoming; // outlets that have a cord into this object
    maxhost::AttributeList attributes;    // the object's own attributes, after its class's
    maxhost::BoxAttributeRecord *boxRecord = nullptr; // values of box attributes not made yet
    maxhost::PatchBoxRecord *patchBox = nullptr;      // its place in a patcher (patch_box_record.h)
    std::unique_ptr<ObjectExtras> extras;
    // The class's "anything" filed under the selector of the last message that only it could
    // take (no method, no attribute, not a number, not "get..."): lastMethod points here, so a
    // box sent such a selector again and again (route, prepend, print...) is one load from its
    // method too. The key alone changes, read and written atomically; see dispatch.cpp. Last,
    // away from the fields that every delivery reads.
    maxhost::MethodEntry anythingAlias;
    // The extras, made now when missing. Throws std::bad_alloc.
    ObjectExtras &more() {
        if (!extras)
            extras = std::make_unique<ObjectExtras>();
        return *extras;
    }
    // The extras to read: empty ones when there are none.
    const ObjectExtras &extrasOrNone() const {
        static const ObjectExtras none;
        return extras ? *extras : none;
    }
};

// ProxyObject: messages/inlets.cpp (proxy_new, proxy_getinlet).
//
// A proxy inlet: a host object of its own, freed with object_free, that hands what reaches it
// to its owner with the inlet number written where the owner asked.
struct ProxyObject {
    t_object ob;
    t_object *owner; // null once the owner is gone
    long id;
    long *stuffloc;
};

// CordTarget, OutletObject: messages/outlets.cpp (outlet_new, the sends) and
// messages/cord_index.cpp (the cords).
struct CordTarget {
    t_object *dst; // null: a cord removed (see cord_index.h)
    long inlet;
};

struct OutletObject {
    t_object ob;
    t_object *owner;
    long index;                     // position among the owner's outlets, from the left
    std::vector<CordTarget> *cords; // in delivery order; dst null where one was removed
    long holes = 0;                 // removed cords still in the vector
    long walking = 0;               // deliveries in progress through the vector
    // Where outlet_new makes the vector that cords points at (object_alloc runs no
    // constructor): in the outlet's own memory, so that a delivery reaches the cords without a
    // load from elsewhere.
    alignas(std::vector<CordTarget>) unsigned char cordStore[sizeof(std::vector<CordTarget>)];
};

// AttributeState, AttributeObject: attributes/attributes.cpp (the attribute objects).
//
// An attribute object. Its value lives in the owner's record at an offset, behind accessors,
// or (for attributes added to one object, attribute-attributes among them) in `value`.
struct AttributeState {
    t_symbol *name = nullptr;
    t_symbol *type = nullptr;
    long flags = 0;
    method get = nullptr;
    method set = nullptr;
    long offset = 0;
    long size = 1;         // most values an array attribute holds
    long offsetCount = -1; // where an array attribute keeps its count, or -1 for a scalar
    bool dynamic = false;  // value stored here rather than in the owner
    bool clipMin = false;  // a clip filter: numbers set below min or above max are clipped
    bool clipMax = false;
    double minValue = 0.;
    double maxValue = 0.;
    // The rest of the filters (attributes/attribute_filters.cpp): a factor numbers set are
    // multiplied by before the clip, a clip and factor on what is read, and the external's own
    // filter procedures on each side.
    bool scaleSet = false;
    double setScale = 1.;
    bool getClipMin = false;
    bool getClipMax = false;
    bool scaleGet = false;
    double getMin = 0.;
    double getMax = 0.;
    double getScale = 1.;
    method setProc = nullptr;
    method getProc = nullptr;
    std::vector<t_atom> value;
};

struct AttributeObject {
    t_object ob;
    AttributeState *d;
};

// hostOf, classOf: whole here.
} // namespace maxhost

namespace maxhost {

// The host's record of an object stands behind o_messlist, which externals never read; the
// header keeps the platform's layout.
inline ObjectState *hostOf(const t_object *x) {
    return reinterpret_cast<ObjectState *>(x->o_messlist);
}
inline t_class *classOf(const t_object *x) {
    ObjectState *h = hostOf(x);
    return h ? h->cls : nullptr;
}

} // namespace maxhost
