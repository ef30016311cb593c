// The text field of a UI box that asked for one (JBOX_TEXTFIELD): made by jbox_new, freed by
// jbox_free, edited by the key gesture and painted over the box's own painting.
#pragma once

#include "jgraphics.h"
#include "jpatcher_api.h"

namespace maxhost {

// A text field owned by `owner`, or null when memory runs out.
t_object *makeTextField(t_object *owner);
// The text field takes a key the box was given: true when it did (the box's own key method is
// then not called).
bool textFieldKey(t_object *box, t_object *view, long keycode, long modifiers, long character);
// Its text (the empty text when there is none) drawn in the box's font inside its margins.
void paintTextField(t_object *box, t_jgraphics *g, const t_rect &r);

} // namespace maxhost
