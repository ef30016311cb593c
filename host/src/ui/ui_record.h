// What the host keeps for UI boxes and their views, beside the t_jbox header that belongs to
// the external's struct: a box's flags and layers, and a view's mode, context and the boxes
// under the mouse, pressed and holding the key focus.
#pragma once

#include "jgraphics.h"

#include <cairo.h>

#include <vector>

namespace maxhost {

// A layer: a cached image of part of a box's painting, one per box, view and name. The surface,
// its context and the pattern that paints it are made when the layer is first started (or its
// size changes), so repainting a valid layer allocates nothing.
struct LayerRecord {
    t_object *view = nullptr;
    t_symbol *name = nullptr;
    t_jsurface *surface = nullptr;
    t_jgraphics *graphics = nullptr;
    cairo_pattern_t *pattern = nullptr;
    double width = 0, height = 0;
    bool valid = false; // painted since it was made or invalidated
    bool open = false;  // between jbox_start_layer and jbox_end_layer
};

struct UiBoxRecord {
    long flags = 0; // the JBOX_* flags jbox_new was given
    bool ready = false;
    long redraws = 0; // jbox_redraw calls: a picture shows the state whenever it is taken
    std::vector<LayerRecord> layers;
};

// A patcherview object: a t_object of the nobox class "patcherview" with the view's state.
struct ViewRecord {
    t_object ob;
    t_object *patcher;  // null for the host's top view (boxes of no patcher object)
    t_object *graphics; // the context of the painting under way, else null
    t_object *next;     // the next view of the same patcher (never, headless: one each)
    t_rect rect;
    double zoom;
    char presentation;
    char locked;
    char visible;
    // Who the mouse and keys are with; each is cleared by jbox_free of that box.
    t_object *hovered;
    t_object *pressed;
    t_object *focused;
    t_pt last; // where the last press or drag was, in the pressed box's coordinates
};

// The record of a UI box (one jbox_new made), or null.
UiBoxRecord *uiBoxRecord(t_object *box);
// Made by jbox_new; null when memory runs out.
UiBoxRecord *makeUiBoxRecord(t_object *box);
// Its layers released; then the record goes.
void forgetUiBoxRecord(t_object *box);

// The view record of a patcherview object, or null for anything else.
ViewRecord *viewRecord(t_object *view);
// The view a box paints into and hears events in: its patcher's first view, or the top view.
t_object *viewOfBox(t_object *box);
// Every view lets go of the box (hovered, pressed, focused).
void forgetBoxInViews(t_object *box);

// Releases every layer of the box in every view (jbox_free) or in one view.
void releaseLayers(UiBoxRecord &record, t_object *view = nullptr);

} // namespace maxhost
