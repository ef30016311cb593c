// Failures met while reading an object's state: an attribute list the host refused, a value
// that could not be read or stored. Each is reported where it happens and counted here, so that
// a service that must not act on part of the state (an export would replace a good file with
// it) can tell whether the state it gathered is whole.
#ifndef VORTAMAX_STATE_READ_FAULTS_H
#define VORTAMAX_STATE_READ_FAULTS_H

namespace vortamax {

// Counts one failure (after it has been reported).
void NoteStateReadFault();
// The failures counted so far; compare two readings around the gathering.
unsigned long StateReadFaultCount();

} // namespace vortamax

#endif
