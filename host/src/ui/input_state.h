// The virtual keyboard and mouse of the headless host: where the script's gestures left the
// mouse and which modifier keys they held, for jkeyboard_* and jmouse_* to answer.
#pragma once

#include "jpatcher_api.h"

namespace maxhost {

// A gesture happened at pt (the box's own coordinates) of `box` in `view` with `modifiers`.
void noteGesture(t_object *view, t_object *box, t_pt pt, long modifiers);
// A key was pressed with `modifiers`; the mouse stays where it was.
void noteKeys(long modifiers);
// The box under the virtual mouse is going away.
void forgetBoxUnderMouse(t_object *box);

} // namespace maxhost
