// Clip filters on attributes: a number set below the minimum or above the maximum is stored
// as that bound (for a setter of the external's too, which gets the clipped value).
#include "attributes/attributes.h"

namespace {

t_max_err addClip(void *x, double min, double max, long usemin, long usemax) {
    maxhost::AttributeState *d = maxhost::attrData(static_cast<t_object *>(x));
    if (!d)
        return MAX_ERR_INVALID_PTR;
    d->clipMin = usemin != 0;
    d->clipMax = usemax != 0;
    d->minValue = min;
    d->maxValue = max;
    return MAX_ERR_NONE;
}

} // namespace

extern "C" {

// Values are stored clipped, so clipping what is read as well changes nothing: the filter on
// setting is the whole filter here.
t_max_err attr_addfilter_clip(void *x, double min, double max, long usemin, long usemax) {
    return addClip(x, min, max, usemin, usemax);
}

t_max_err attr_addfilterset_clip(void *x, double min, double max, long usemin, long usemax) {
    return addClip(x, min, max, usemin, usemax);
}

} // extern "C"
