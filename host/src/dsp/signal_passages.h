// Signal passages: an inlet of an object that is no signal object, through which a signal goes
// on along the cords of an outlet (a subpatcher's inlet and outlet boxes), so that the chain's
// graph is built across a patcher's levels as if it were one flat patch.
#pragma once

#include "ext.h"

#include <functional>

namespace maxhost {
struct OutletObject;
}

namespace maxhost {

// Whether any passage leads along o's cords: a cord out of it changes the signal graph.
bool isPassageOutlet(const maxhost::OutletObject *o);
// Calls reach(dst, inlet) for every inlet a signal corded into inlet `inlet` of x arrives at
// through x's passages and those after them, x's own inlet excluded; answers false when x has
// no passage at that inlet. A ring of passages with no object in it is followed once round.
// passed(o) is called for each outlet whose cords the walk goes along.
bool followPassages(t_object *x, long inlet,
                    const std::function<void(t_object *dst, long inlet)> &reach,
                    const std::function<void(const maxhost::OutletObject *o)> &passed);
// x is freed, or the outlet o: the passages of x, or those leading along o, go.
void forgetPassagesOf(const t_object *x);
void forgetPassagesTo(const maxhost::OutletObject *o);

} // namespace maxhost
