// jsui's own drawing surface: an image of the box's size on cairo, which mgraphics draws into
// and --draw shows. Kept apart from the box so that it can move onto the host's shared
// drawing layer once that is there.
#ifndef MAXHOST_TOOL_JSUI_CANVAS_H
#define MAXHOST_TOOL_JSUI_CANVAS_H

#include <cstdint>
#include <string>

// cairo's own declarations of its two types, so this header does not need cairo's.
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace maxhost_tool {

class JsuiCanvas {
public:
    JsuiCanvas(int width, int height);
    ~JsuiCanvas();
    JsuiCanvas(const JsuiCanvas &) = delete;
    JsuiCanvas &operator=(const JsuiCanvas &) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // A new, empty image of that size (nothing when it is the size already). False when
    // cairo could not make it (the old one stays).
    bool resize(int width, int height);
    // Clears the image and starts a drawing: the context mgraphics draws with, null when
    // there is no image.
    cairo_t *begin();
    void end();
    cairo_t *context() const { return drawing_; }

    // The picture as PNG bytes; empty when it cannot be encoded.
    std::string png() const;
    // The pixel at (x, y) as 0xAARRGGBB, unpremultiplied; 0 outside the image.
    std::uint32_t pixel(int x, int y) const;

    // Whether a paint has filled it yet.
    bool painted = false;

private:
    int width_, height_;
    cairo_surface_t *surface_ = nullptr;
    cairo_t *drawing_ = nullptr;
};

// A box's size clamped to what a canvas takes: 1 to 4096 pixels each way.
int canvasSide(double side);

} // namespace maxhost_tool

#endif
