// Starting and stopping the host's audio from an audio box's inlet.
#include "builtins/signal/audio_transport.h"

#include "z_dsp.h"

namespace maxhost_tool {

void audio_transport_int(t_object *, t_atom_long on) {
    if (on)
        canvas_start_dsp();
    else
        canvas_stop_dsp();
}

void audio_transport_start(t_object *) {
    canvas_start_dsp();
}

void audio_transport_stop(t_object *) {
    canvas_stop_dsp();
}

} // namespace maxhost_tool
