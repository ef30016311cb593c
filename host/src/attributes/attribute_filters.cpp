// Filters on attributes. On what is set: a factor numbers are multiplied by, then a clip (a
// number below the minimum or above the maximum is stored as that bound, for a setter of the
// external's too, which gets the filtered value), then the external's own procedure. On what is
// read: the same three, on the atoms handed out. attributes/attribute_values.cpp applies them.
#include "attributes/attributes.h"

namespace {

enum Side { kSet = 1, kGet = 2 };

t_max_err addClipScale(void *x, int sides, bool scaled, double scale, double min, double max,
                       long usemin, long usemax) {
    maxhost::AttributeState *d = maxhost::attrData(static_cast<t_object *>(x));
    if (!d)
        return MAX_ERR_INVALID_PTR;
    if (sides & kSet) {
        d->clipMin = usemin != 0;
        d->clipMax = usemax != 0;
        d->minValue = min;
        d->maxValue = max;
        d->scaleSet = scaled;
        d->setScale = scaled ? scale : 1.;
    }
    if (sides & kGet) {
        d->getClipMin = usemin != 0;
        d->getClipMax = usemax != 0;
        d->getMin = min;
        d->getMax = max;
        d->scaleGet = scaled;
        d->getScale = scaled ? scale : 1.;
    }
    return MAX_ERR_NONE;
}

} // namespace

extern "C" {

// Values are stored clipped, so clipping what is read as well changes nothing for a value the
// host stores; the clip on reading is there for values an external's getter answers.
t_max_err attr_addfilter_clip(void *x, double min, double max, long usemin, long usemax) {
    return addClipScale(x, kSet | kGet, false, 1., min, max, usemin, usemax);
}

t_max_err attr_addfilterset_clip(void *x, double min, double max, long usemin, long usemax) {
    return addClipScale(x, kSet, false, 1., min, max, usemin, usemax);
}

t_max_err attr_addfilterget_clip(void *x, double min, double max, long usemin, long usemax) {
    return addClipScale(x, kGet, false, 1., min, max, usemin, usemax);
}

// The factor works on both sides as it is given: a value set is stored scaled and read back
// scaled again (as in Max, where the one filter sits on both paths).
t_max_err attr_addfilter_clip_scale(void *x, double scale, double min, double max, long usemin,
                                    long usemax) {
    return addClipScale(x, kSet | kGet, true, scale, min, max, usemin, usemax);
}

t_max_err attr_addfilterset_clip_scale(void *x, double scale, double min, double max, long usemin,
                                       long usemax) {
    return addClipScale(x, kSet, true, scale, min, max, usemin, usemax);
}

t_max_err attr_addfilterget_clip_scale(void *x, double scale, double min, double max, long usemin,
                                       long usemax) {
    return addClipScale(x, kGet, true, scale, min, max, usemin, usemax);
}

t_max_err attr_addfilterset_proc(void *x, method proc) {
    maxhost::AttributeState *d = maxhost::attrData(static_cast<t_object *>(x));
    if (!d)
        return MAX_ERR_INVALID_PTR;
    d->setProc = proc;
    return MAX_ERR_NONE;
}

t_max_err attr_addfilterget_proc(void *x, method proc) {
    maxhost::AttributeState *d = maxhost::attrData(static_cast<t_object *>(x));
    if (!d)
        return MAX_ERR_INVALID_PTR;
    d->getProc = proc;
    return MAX_ERR_NONE;
}

} // extern "C"
