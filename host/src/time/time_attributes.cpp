// The time attributes of a class (class_time_addattr) and the transport attribute beside them,
// the owners' records of their time objects (time_getnamed), and attributes that listen to a
// time object's value in ms (time_listen).
#include "ext.h"
#include "ext_obex.h"
#include "ext_time.h"
#include "objects/nobox_class.h"
#include "time/time_object_record.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace maxhost {
namespace {

struct OwnerTimes {
    t_symbol *transport = nullptr; // null: the global transport
    std::vector<TimeObjectRecord *> objects;
};

std::mutex &ownersLock() {
    static std::mutex m;
    return m;
}

std::map<t_object *, OwnerTimes> &owners() {
    static std::map<t_object *, OwnerTimes> all;
    return all;
}

TimeObjectRecord *findNamed(t_object *owner, t_symbol *attr) {
    std::lock_guard<std::mutex> hold(ownersLock());
    auto found = owners().find(owner);
    if (found == owners().end())
        return nullptr;
    for (TimeObjectRecord *t : found->second.objects)
        if (t->attr == attr)
            return t;
    return nullptr;
}

t_symbol *attributeName(t_object *attr) {
    return static_cast<t_symbol *>(object_method(attr, gensym("getname")));
}

t_max_err timeAttrGet(t_object *x, t_object *attr, long *ac, t_atom **av) {
    TimeObjectRecord *t = findNamed(x, attributeName(attr));
    if (!t) {
        // The class declared the attribute, but this object made no time object for it.
        object_error(x, "%s: no time object holds it", attributeName(attr)->s_name);
        return MAX_ERR_GENERIC;
    }
    itm_format(t->transport, timeMs(t), timeTicks(t), t->flags, t->unit, ac, av);
    return MAX_ERR_NONE;
}

t_max_err timeAttrSet(t_object *x, t_object *attr, long ac, t_atom *av) {
    t_symbol *name = attributeName(attr);
    TimeObjectRecord *t = findNamed(x, name);
    if (!t) {
        object_error(x, "%s: no time object holds it", name->s_name);
        return MAX_ERR_GENERIC;
    }
    time_setvalue(&t->ob, name, ac, av);
    return MAX_ERR_NONE;
}

t_max_err transportAttrGet(t_object *x, t_object *, long *ac, t_atom **av) {
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc) != MAX_ERR_NONE)
        return MAX_ERR_OUT_OF_MEM;
    *ac = 1;
    atom_setsym(*av, itm_getname(ownerTransport(x)));
    return MAX_ERR_NONE;
}

// A new transport: the owner's time objects made with TIME_FLAGS_TRANSPORT move to it, their
// permanent events with them; events already scheduled stay where they were set, and an
// owner with a reschedule method is asked to set them again (the manual's way).
t_max_err transportAttrSet(t_object *x, t_object *, long ac, t_atom *av) {
    t_symbol *name = ac > 0 ? atom_getsym(av) : gensym("");
    std::vector<TimeObjectRecord *> moved;
    {
        std::lock_guard<std::mutex> hold(ownersLock());
        OwnerTimes &times = owners()[x];
        times.transport = name && *name->s_name ? name : nullptr;
        for (TimeObjectRecord *t : times.objects)
            if (t->flags & TIME_FLAGS_TRANSPORT)
                moved.push_back(t);
    }
    t_itm *transport = ownerTransport(x);
    for (TimeObjectRecord *t : moved) {
        if (t->transport == transport)
            continue;
        itm_reference(transport);
        itm_dereference(t->transport);
        t->transport = transport;
        if (t->itmClock && (t->flags & TIME_FLAGS_PERMANENT))
            itmclock_set(reinterpret_cast<t_itmclock *>(t->itmClock), transport, nullptr,
                         timeTicks(t));
    }
    if (method reschedule = object_getmethod(x, gensym("reschedule")))
        reinterpret_cast<void (*)(t_object *)>(reschedule)(x);
    return MAX_ERR_NONE;
}

} // namespace

void noteTimeObject(TimeObjectRecord *t) {
    std::lock_guard<std::mutex> hold(ownersLock());
    owners()[t->owner].objects.push_back(t);
}

void forgetTimeObject(TimeObjectRecord *t) {
    std::lock_guard<std::mutex> hold(ownersLock());
    auto found = owners().find(t->owner);
    if (found == owners().end())
        return;
    auto &objects = found->second.objects;
    objects.erase(std::remove(objects.begin(), objects.end(), t), objects.end());
    // The owner's last time object goes with the owner: a later object at the same address
    // must not inherit its transport.
    if (objects.empty())
        owners().erase(found);
}

t_itm *ownerTransport(t_object *owner) {
    t_symbol *name = nullptr;
    {
        std::lock_guard<std::mutex> hold(ownersLock());
        auto found = owners().find(owner);
        if (found != owners().end())
            name = found->second.transport;
    }
    return static_cast<t_itm *>(name ? itm_getnamed(name, nullptr, nullptr, 1) : itm_getglobal());
}

void tellListener(TimeObjectRecord *t) {
    if (!t->listenAttr || ((t->listenFlags & TIME_FLAGS_LISTENTICKS) && t->fixed))
        return;
    object_attr_setfloat(t->owner, t->listenAttr, timeMs(t));
}

} // namespace maxhost

extern "C" {

t_object *time_getnamed(t_object *owner, t_symbol *attrname) {
    return reinterpret_cast<t_object *>(maxhost::findNamed(owner, attrname));
}

void class_time_addattr(t_class *c, const char *attrname, const char *attrlabel, long flags) {
    if (!c || !attrname) {
        error("class_time_addattr: a class and the attribute's name are needed");
        return;
    }
    // The value is atoms (500., 4n, 1 1 0, 480 ticks), so the attribute's type is atom.
    t_object *attr =
        attribute_new(attrname, gensym("atom"), 0, maxhost::asMethod(maxhost::timeAttrGet),
                      maxhost::asMethod(maxhost::timeAttrSet));
    if (!attr || class_addattr(c, attr) != MAX_ERR_NONE)
        return;
    if (attrlabel)
        class_attr_addattr_format(c, attrname, "label", gensym("symbol"), 0, "s",
                                  gensym(attrlabel));
    if ((flags & TIME_FLAGS_TRANSPORT) && !class_attr_get(c, gensym("transport"))) {
        t_object *transport = attribute_new("transport", gensym("symbol"), 0,
                                            maxhost::asMethod(maxhost::transportAttrGet),
                                            maxhost::asMethod(maxhost::transportAttrSet));
        if (transport && class_addattr(c, transport) == MAX_ERR_NONE)
            class_attr_addattr_format(c, "transport", "label", gensym("symbol"), 0, "s",
                                      gensym("Transport Name"));
    }
}

// The attribute is told the value in ms now and whenever that changes.
void time_listen(t_timeobject *x, t_symbol *attr, long flags) {
    maxhost::TimeObjectRecord *t = maxhost::timeRecord(x);
    if (!t)
        return;
    t->listenAttr = attr;
    t->listenFlags = flags;
    maxhost::tellListener(t);
}

} // extern "C"
