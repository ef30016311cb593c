// The host's private records behind classes, objects, attributes and outlets.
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
}

struct maxhost_class_data {
    method newfn = nullptr;
    method freefn = nullptr;
    long size = 0;
    std::vector<short> newforms;
    maxhost::MethodTable methods;
    maxhost::AttributeList attributes;
    t_symbol *nameSpace = nullptr;
    struct _hashtab *methodObjects = nullptr; // class_extra_lookup "methods", made on first ask
    // Set once an object of the class has filed its "anything" under another selector, so
    // that a method or attribute added later makes them forget it (forgetAnythingAliases).
    // Set by a delivery, on whatever thread it runs.
    std::atomic<bool> anythingAliased{false};
};

struct maxhost_outlet;

struct maxhost_proxy;

// What few objects have: an obex, proxies, typed inlets. Kept apart, made on first use, so that
// every other object (outlets, attributes, most boxes) carries one word for them.
struct maxhost_object_extras {
    std::vector<std::pair<t_symbol *, t_object *>> obex;
    std::vector<maxhost_proxy *> proxies; // the live proxies of this object, in creation order
    std::vector<std::pair<long, char>> typedInlets; // intin ('i') and floatin ('f') by number
    std::vector<long> freedProxyInlets;             // inlets whose proxy the external has freed
};

struct maxhost_object {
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
    std::vector<maxhost_outlet *> outlets;  // left to right
    std::vector<maxhost_outlet *> incoming; // outlets that have a cord into this object
    maxhost::AttributeList attributes;      // the object's own attributes, after its class's
    maxhost::BoxAttributeRecord *boxRecord = nullptr; // values of box attributes not made yet
    std::unique_ptr<maxhost_object_extras> extras;
    // The class's "anything" filed under the selector of the last message that only it could
    // take (no method, no attribute, not a number, not "get..."): lastMethod points here, so a
    // box sent such a selector again and again (route, prepend, print...) is one load from its
    // method too. The key alone changes, read and written atomically; see dispatch.cpp. Last,
    // away from the fields that every delivery reads.
    maxhost::MethodEntry anythingAlias;
    // The extras, made now when missing. Throws std::bad_alloc.
    maxhost_object_extras &more() {
        if (!extras)
            extras = std::make_unique<maxhost_object_extras>();
        return *extras;
    }
    // The extras to read: empty ones when there are none.
    const maxhost_object_extras &extrasOrNone() const {
        static const maxhost_object_extras none;
        return extras ? *extras : none;
    }
};

// A proxy inlet: a host object of its own, freed with object_free, that hands what reaches it
// to its owner with the inlet number written where the owner asked.
struct maxhost_proxy {
    t_object ob;
    t_object *owner; // null once the owner is gone
    long id;
    long *stuffloc;
};

struct maxhost_connection {
    t_object *dst; // null: a cord removed (see cord_index.h)
    long inlet;
};

struct maxhost_outlet {
    t_object ob;
    t_object *owner;
    long index;                             // position among the owner's outlets, from the left
    std::vector<maxhost_connection> *cords; // in delivery order; dst null where one was removed
    long holes = 0;                         // removed cords still in the vector
    long walking = 0;                       // deliveries in progress through the vector
    // Where outlet_new makes the vector that cords points at (object_alloc runs no
    // constructor): in the outlet's own memory, so that a delivery reaches the cords without a
    // load from elsewhere.
    alignas(std::vector<maxhost_connection>) unsigned char cordStore[sizeof(
        std::vector<maxhost_connection>)];
};

// An attribute object. Its value lives in the owner's record at an offset, behind accessors,
// or (for attributes added to one object, attribute-attributes among them) in `value`.
struct maxhost_attr_data {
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
    std::vector<t_atom> value;
};

struct maxhost_attr {
    t_object ob;
    maxhost_attr_data *d;
};

namespace maxhost {

// The host's record of an object stands behind o_messlist, which externals never read; the
// header keeps the platform's layout.
inline maxhost_object *hostOf(const t_object *x) {
    return reinterpret_cast<maxhost_object *>(x->o_messlist);
}
inline t_class *classOf(const t_object *x) {
    maxhost_object *h = hostOf(x);
    return h ? h->cls : nullptr;
}

// Whether p is an object the host made and has not freed yet.
bool isLiveObject(const void *p);
// What dispatch remembered of selectors that go to "anything" no longer holds: x gained an
// attribute, or its class an attribute or a method (forgetAnythingAliases, for every object of
// the class that remembered one).
void forgetAnythingAlias(t_object *x);
void forgetAnythingAliases(t_class *c);
// Takes a freed object out of the registry: its clients hear "free", it is detached from
// whatever it listened to.
void forgetRegistrations(void *x);
// Counts the objects freed so far: a delivery that sees it unchanged knows that its receiver
// still lives without asking isLiveObject, which hashes.
extern unsigned long objectsFreed;

// Internal classes the host makes its own objects from.
t_class *outletClass();
t_class *attrClass();
t_class *proxyClass();

maxhost_attr_data *attrData(t_object *attr);          // null when attr is not an attribute object
t_object *findAttribute(t_object *x, t_symbol *name); // own attributes first, then the class's

// What a name finds among an object's attributes (own first, then the class's) without making
// anything: an attribute object, or a box attribute not made yet (boxIndex >= 0, at `place` in
// the object's own list), whose value is in the object's record.
struct AttributeRef {
    t_object *attr = nullptr;
    int boxIndex = -1;
    std::size_t place = 0;
    explicit operator bool() const { return attr || boxIndex >= 0; }
};
AttributeRef lookupAttribute(t_object *x, t_symbol *name);
// The flags of what lookupAttribute found (a box attribute not made yet has none).
long attributeFlags(const AttributeRef &ref);
// Whether any client is attached to x, so that object_notify would reach someone.
bool hasClients(const void *x);
t_object *newDynamicAttribute(t_symbol *name, t_symbol *type, long flags);
t_max_err attrStoreAtoms(maxhost_attr_data *d, long ac, const t_atom *av);
// Parses text the way box text is parsed: longs, floats and symbols split at white space.
std::vector<t_atom> parseAtoms(const char *text);
// Converts parsed atoms to an attribute type ("long" makes longs, "symbol" symbols...).
void convertAtomsToType(std::vector<t_atom> &atoms, t_symbol *type);
void convertAtomToType(t_atom &atom, t_symbol *type);

// Dispatches a message as a patch cord delivers it (A_CANT methods excluded).
// With report false nothing is posted when no one takes the message.
t_max_err dispatch(t_object *x, t_symbol *s, long ac, t_atom *av, bool fromPatch, bool report);

// What a cord delivers into inlet `inlet` of x, as maxhost_send would; the caller has checked s
// and the atoms (ac >= 0, av given when ac > 0).
t_max_err sendAlongCord(t_object *x, long inlet, t_symbol *s, long ac, t_atom *av);

// What a typed inlet or a proxy does with a message before the owner's methods see it: true
// when the inlet has taken the message (err set), false when the owner's dispatch goes on.
bool deliverToInlet(t_object *x, long inlet, t_symbol *s, long ac, t_atom *av, t_max_err *err);

// The classes registered in any name space, and taking one out (its external is unloaded).
std::vector<t_class *> registeredClasses();
void unregisterClass(t_class *c);

void countObjectBorn();
void countObjectDied();
bool allocationShouldFail();

} // namespace maxhost
