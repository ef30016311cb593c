/*
 * demo.bufread~ NAME [CHANNEL]: reads a buffer~ through the buffer reference interface. The
 * signal in the left inlet is a frame index (cut to an integer and held inside the buffer);
 * the outlet gives that frame's sample of CHANNEL (1 by default, the last channel when the
 * buffer has fewer). With no buffer~ of that name, or one holding no frames, it gives zeros.
 *
 * Messages: "set NAME" reads another buffer~; "ramp STEP" writes frame K of every channel as
 * K times STEP and marks the buffer dirty; "info" posts what the reference sees. Every
 * "buffer_modified" notice reaching the object is posted.
 */
#include "ext.h"
#include "ext_obex.h"
#include "z_dsp.h"
#include "ext_buffer.h"

typedef struct _bufread {
    t_pxobject ob;
    t_buffer_ref *ref;
    t_symbol *name;
    long channel;
} t_bufread;

static t_class *bufread_class = NULL;

static void *bufread_new(t_symbol *s, long argc, t_atom *argv) {
    t_bufread *x = (t_bufread *)object_alloc(bufread_class);
    (void)s;
    if (!x)
        return NULL;
    dsp_setup((t_pxobject *)x, 1);
    outlet_new((t_object *)x, "signal");
    x->name = argc > 0 ? atom_getsym(argv) : gensym("");
    x->channel = argc > 1 ? (long)atom_getlong(argv + 1) : 1;
    if (x->channel < 1)
        x->channel = 1;
    x->ref = buffer_ref_new((t_object *)x, x->name);
    return x;
}

static void bufread_free(t_bufread *x) {
    dsp_free((t_pxobject *)x);
    object_free(x->ref);
}

static void bufread_set(t_bufread *x, t_symbol *name) {
    x->name = name;
    buffer_ref_set(x->ref, name);
}

static t_max_err bufread_notify(t_bufread *x, t_symbol *s, t_symbol *msg, void *sender,
                                void *data) {
    if (msg == gensym("buffer_modified"))
        object_post((t_object *)x, "buffer %s modified", x->name->s_name);
    return buffer_ref_notify(x->ref, s, msg, sender, data);
}

static void bufread_perform64(t_bufread *x, t_object *dsp64, double **ins, long numins,
                              double **outs, long numouts, long sampleframes, long flags,
                              void *userparam) {
    double *in = ins[0];
    double *out = outs[0];
    long n = sampleframes;
    t_buffer_obj *buffer = buffer_ref_getobject(x->ref);
    float *samples = buffer ? buffer_locksamples(buffer) : NULL;
    long frames, channels, channel;
    (void)dsp64;
    (void)numins;
    (void)numouts;
    (void)flags;
    (void)userparam;
    if (!samples) {
        while (n--)
            *out++ = 0.;
        return;
    }
    frames = (long)buffer_getframecount(buffer);
    channels = (long)buffer_getchannelcount(buffer);
    channel = (x->channel < channels ? x->channel : channels) - 1;
    if (frames < 1 || channel < 0) {
        while (n--)
            *out++ = 0.;
    } else {
        while (n--) {
            long index = (long)*in++;
            if (index < 0)
                index = 0;
            if (index >= frames)
                index = frames - 1;
            *out++ = samples[index * channels + channel];
        }
    }
    buffer_unlocksamples(buffer);
}

static void bufread_dsp64(t_bufread *x, t_object *dsp64, short *count, double samplerate,
                          long maxvectorsize, long flags) {
    (void)count;
    (void)samplerate;
    (void)maxvectorsize;
    (void)flags;
    object_method(dsp64, gensym("dsp_add64"), x, bufread_perform64, 0, NULL);
}

static void bufread_ramp(t_bufread *x, double step) {
    t_buffer_obj *buffer = buffer_ref_getobject(x->ref);
    float *samples = buffer ? buffer_locksamples(buffer) : NULL;
    long frames, channels, frame, c;
    if (!samples) {
        object_error((t_object *)x, "no buffer~ %s to write", x->name->s_name);
        return;
    }
    frames = (long)buffer_getframecount(buffer);
    channels = (long)buffer_getchannelcount(buffer);
    for (frame = 0; frame < frames; ++frame)
        for (c = 0; c < channels; ++c)
            samples[frame * channels + c] = (float)(frame * step);
    buffer_unlocksamples(buffer);
    buffer_setdirty(buffer);
}

static void bufread_info(t_bufread *x) {
    t_buffer_obj *buffer = buffer_ref_getobject(x->ref);
    if (!buffer_ref_exists(x->ref) || !buffer) {
        object_post((t_object *)x, "no buffer~ %s", x->name->s_name);
        return;
    }
    object_post((t_object *)x, "%s: %ld frames, %ld channels, %g Hz", x->name->s_name,
                (long)buffer_getframecount(buffer), (long)buffer_getchannelcount(buffer),
                (double)buffer_getsamplerate(buffer));
}

void ext_main(void *r) {
    t_class *c;
    (void)r;
    c = class_new("demo.bufread~", (method)bufread_new, (method)bufread_free,
                  (long)sizeof(t_bufread), (method)NULL, A_GIMME, 0);
    class_addmethod(c, (method)bufread_dsp64, "dsp64", A_CANT, 0);
    class_addmethod(c, (method)bufread_set, "set", A_SYM, 0);
    class_addmethod(c, (method)bufread_ramp, "ramp", A_FLOAT, 0);
    class_addmethod(c, (method)bufread_info, "info", 0);
    class_addmethod(c, (method)bufread_notify, "notify", A_CANT, 0);
    class_dspinit(c);
    class_register(CLASS_BOX, c);
    bufread_class = c;
}
