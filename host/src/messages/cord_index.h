// The patch cords of every outlet, kept so that no cord operation depends on how many cords an
// outlet or an inlet has: making a cord (its duplicate check included), removing one, and
// freeing an object or an outlet at either end of any number of cords.
//
// Each outlet's cords stay a vector in the order they were made, which is the order of
// delivery. A removed cord leaves a hole (its dst null) that deliveries skip; the holes are
// squeezed out once they are half the vector and no delivery is walking it. Beside the
// vectors, a table finds a cord's place from (outlet, destination, inlet), and a table of
// (outlet, destination) pairs keeps each object's list of outlets that have cords into it.
// The tables are keyed by addresses, which no patch or script chooses, so a plain hash of
// them cannot be flooded.
#pragma once

#include "objects/object_model.h"

namespace maxhost {

// MAX_ERR_DUPLICATE when the cord exists already, MAX_ERR_OUT_OF_MEM when memory runs out (then
// nothing has changed).
t_max_err addCord(maxhost::OutletObject *o, t_object *dst, long inlet);
// MAX_ERR_GENERIC when there is no such cord.
t_max_err removeCord(maxhost::OutletObject *o, t_object *dst, long inlet);
// Every cord out of o, which is being freed.
void removeOutletCords(maxhost::OutletObject *o);
// Every cord into x, which is being freed.
void removeIncomingCords(t_object *x);

// Around a walk through o's cords (a delivery): holes are not squeezed out meanwhile, so the
// walk may index the vector while receivers add and remove cords.
void beginWalk(maxhost::OutletObject *o);
void endWalk(maxhost::OutletObject *o);

} // namespace maxhost
