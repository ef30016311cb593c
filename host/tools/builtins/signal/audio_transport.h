// The messages at the left inlet of dac~, mc.dac~, adc~, ezdac~ and ezadc~ that start and stop
// the host's audio. The host has one signal chain, so "startwindow" is "start"; starting runs
// canvas_start_dsp, at the sample rate and vector size last used.
#ifndef MAXHOST_TOOL_BUILTINS_SIGNAL_AUDIO_TRANSPORT_H
#define MAXHOST_TOOL_BUILTINS_SIGNAL_AUDIO_TRANSPORT_H

#include "ext.h"

namespace maxhost_tool {

// "int": non-zero starts audio, 0 stops it.
void audio_transport_int(t_object *x, t_atom_long on);
// "start" and "startwindow".
void audio_transport_start(t_object *x);
// "stop".
void audio_transport_stop(t_object *x);

} // namespace maxhost_tool

#endif
