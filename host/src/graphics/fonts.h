// Measuring text with pango, shared by the font calls, a context's text and text layouts.
#pragma once

#include "graphics/graphics_record.h"

namespace maxhost {

void measureLayout(PangoLayout *layout, double *width, double *height, long *lines);
void fontExtents(const MaxhostFontChoice &font, t_jgraphics_font_extents *extents);
// The size of the text in the font, wrapped at wrapwidth when it is above 0; with no font (a
// null context or jfont was given) every answer asked for is 0.
void measureWrapped(t_jgraphics *g, const MaxhostFontChoice *font, const char *text,
                    double wrapwidth, double *width, double *height, long *lines);

} // namespace maxhost
