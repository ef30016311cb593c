// The font of a box: its fontname, fontsize and fontface, read from the header of a UI box
// (jbox_initclass with JBOX_FONTATTR gives it those attributes); any other box has the
// patcher's default, Arial 12.
#include "graphics/graphics_record.h"

#include "ext_obex.h"

namespace {

const t_jbox *uiHeader(t_object *b) {
    return b && class_is_ui(object_class(b)) ? reinterpret_cast<const t_jbox *>(b) : nullptr;
}

} // namespace

extern "C" {

// fontface: 0 regular, 1 bold, 2 italic, 3 bold italic.
void jbox_fontface_to_weight_slant(t_object *b, long *weight, long *slant) {
    const t_jbox *box = uiHeader(b);
    const long face = box ? box->b_fontface : 0;
    if (weight)
        *weight = face & 1 ? JGRAPHICS_FONT_WEIGHT_BOLD : JGRAPHICS_FONT_WEIGHT_NORMAL;
    if (slant)
        *slant = face & 2 ? JGRAPHICS_FONT_SLANT_ITALIC : JGRAPHICS_FONT_SLANT_NORMAL;
}

long jbox_get_font_weight(t_object *b) {
    long weight = 0;
    jbox_fontface_to_weight_slant(b, &weight, nullptr);
    return weight;
}

long jbox_get_font_slant(t_object *b) {
    long slant = 0;
    jbox_fontface_to_weight_slant(b, nullptr, &slant);
    return slant;
}

t_jfont *jbox_createfont(t_object *b) {
    const t_jbox *box = uiHeader(b);
    const char *family =
        box && box->b_fontname && box->b_fontname->s_name[0] ? box->b_fontname->s_name : "Arial";
    const double size = box && box->b_fontsize > 0 ? box->b_fontsize : 12.;
    long weight = 0, slant = 0;
    jbox_fontface_to_weight_slant(b, &weight, &slant);
    return jfont_create(family, static_cast<t_jgraphics_font_slant>(slant),
                        static_cast<t_jgraphics_font_weight>(weight), size);
}

} // extern "C"
