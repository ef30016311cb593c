// The signal objects and signal outlets alive, and whether the signal graph changed since the
// chain was last compiled: what the chain's compiler reads and what the rest of the host tells
// it (outlets made and freed, cords made and removed, objects freed).
#pragma once

#include "dsp/signal_object_record.h"

#include <vector>

namespace maxhost {

// Adds x (dsp_setup), or answers its record when it is there already; takes it out again.
SignalObjectRecord *addSignalObject(t_pxobject *x);
void removeSignalObject(const t_object *x);
// How many signal objects were taken out so far: while it stays the same, every record handed
// out still stands (a loop calling objects that may free others checks it, not the registry).
unsigned long signalObjectsRemoved();
// Classes made signal classes by class_dspinit.
void noteSignalClass(t_class *c);
bool isSignalClass(const t_class *c);
// Whether the class of any signal object set up so far (alive or not) has a method for
// message: when none has, a walk of the objects to call it is skipped.
bool someSignalObjectClassHas(t_symbol *message);

// The signal objects alive, in the order they were set up.
std::vector<SignalObjectRecord *> signalObjectsInOrder();
// The same in place, with a null where an object was taken out: for a walk that runs no code
// of the objects' (setting up or freeing one changes it).
const std::vector<SignalObjectRecord *> &signalObjectOrder();
// The record of x, or null when x is no signal object.
SignalObjectRecord *signalObjectOf(const t_object *x);
// The kind of outlet o, or 0 for a message outlet.
char signalOutletKind(const maxhost::OutletObject *o);

// Set by every change of the signal graph; the running chain is rebuilt before the next vector.
// Read by the runner after each perform routine: a routine that changed the graph (freed an
// object) ends the vector's chain there, rather than the chain calling what may be gone.
extern bool signalGraphChanged;
void markSignalGraphChanged();
// Answers whether the graph changed, and forgets it.
bool takeSignalGraphChange();

// Called by the outlet code: an outlet made with type text `type`, and an outlet freed (its
// probes and taps go with it).
void noteOutletMade(maxhost::OutletObject *o, const char *type);
void forgetOutlet(maxhost::OutletObject *o);
// Called when a cord out of o is made or removed.
void noteCordChanged(const maxhost::OutletObject *o);
// Called by object_free after the object's free method: a signal object whose free method did
// not call dsp_free leaves the graph here.
void forgetSignalObject(t_object *x);

} // namespace maxhost
