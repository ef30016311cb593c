// The inlets and outlets of a UI box by position: jbox_getinlet, jbox_getoutlet and the
// index of each.
#include "objects/object_model.h"
#include "objects/objects.h"

#include "ext.h"
#include "jpatcher_api.h"

extern "C" {

void *jbox_getoutlet(t_jbox *x, long index) {
    if (!x || index < 0 || !maxhost::isLiveObject(&x->b_ob) || !maxhost::hostOf(&x->b_ob))
        return nullptr;
    const auto &outlets = maxhost::hostOf(&x->b_ob)->outlets;
    return index < static_cast<long>(outlets.size()) ? outlets[index] : nullptr;
}

long jbox_getoutletindex(t_jbox *b, void *outlet) {
    if (!b || !outlet || !maxhost::isLiveObject(&b->b_ob) || !maxhost::hostOf(&b->b_ob))
        return -1;
    const auto &outlets = maxhost::hostOf(&b->b_ob)->outlets;
    for (std::size_t i = 0; i < outlets.size(); ++i)
        if (outlets[i] == outlet)
            return static_cast<long>(i);
    return -1;
}

// The host makes no object for a leftmost inlet (what reaches it goes to the box itself), so
// inlet 0 answers the box; another inlet answers its proxy (proxy_new), and an inlet that
// intin or floatin made, which has no object either, answers null.
void *jbox_getinlet(t_jbox *x, long index) {
    if (!x || index < 0 || !maxhost::isLiveObject(&x->b_ob) || !maxhost::hostOf(&x->b_ob))
        return nullptr;
    if (index == 0)
        return &x->b_ob;
    for (maxhost::ProxyObject *p : maxhost::hostOf(&x->b_ob)->extrasOrNone().proxies)
        if (p && p->id == index)
            return p;
    return nullptr;
}

long jbox_getinletindex(t_jbox *b, void *inlet) {
    if (!b || !inlet || !maxhost::isLiveObject(&b->b_ob) || !maxhost::hostOf(&b->b_ob))
        return -1;
    if (inlet == &b->b_ob)
        return 0;
    for (maxhost::ProxyObject *p : maxhost::hostOf(&b->b_ob)->extrasOrNone().proxies)
        if (p == inlet)
            return p->id;
    return -1;
}

} // extern "C"
