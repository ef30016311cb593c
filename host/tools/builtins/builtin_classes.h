// The classes the host has built in, as Max has them: the boxes that patches around any
// external use all the time. Each lives in its own NAME.cpp, whose header comment says which
// part of Max's object it does.
#ifndef MAXHOST_TOOL_BUILTIN_CLASSES_H
#define MAXHOST_TOOL_BUILTIN_CLASSES_H

#include <vector>

#include "builtins/builtin_class.h"
#include "ext.h"
#include "ext_obex.h"

namespace maxhost_tool {

// Registers every built-in class of the table in builtin_classes.cpp in the "box" name space;
// later calls do nothing.
void register_builtin_classes();

// One per file (NAME.cpp here): the description of its class, which the table registers.
BuiltinClass builtin_button();
BuiltinClass builtin_loadbang();
BuiltinClass builtin_loadmess();
BuiltinClass builtin_message();
BuiltinClass builtin_prepend();
BuiltinClass builtin_print();
BuiltinClass builtin_receive();
BuiltinClass builtin_route();
BuiltinClass builtin_send();
BuiltinClass builtin_trigger();
BuiltinClass builtin_change();
BuiltinClass builtin_counter();
BuiltinClass builtin_gate_switch();
BuiltinClass builtin_int_float();
BuiltinClass builtin_iter();
BuiltinClass builtin_number();
BuiltinClass builtin_operators();
BuiltinClass builtin_pack();
BuiltinClass builtin_select();
BuiltinClass builtin_split();
BuiltinClass builtin_toggle();
BuiltinClass builtin_unpack();
BuiltinClass builtin_uzi();
BuiltinClass builtin_pattr();
BuiltinClass builtin_autopattr();
BuiltinClass builtin_pattrstorage();
BuiltinClass builtin_preset();
BuiltinClass builtin_zl();
BuiltinClass builtin_append();
BuiltinClass builtin_sprintf();
BuiltinClass builtin_umenu();
BuiltinClass builtin_slider();
BuiltinClass builtin_swatch();
BuiltinClass builtin_dict();
BuiltinClass builtin_attrui();
BuiltinClass builtin_metro();
BuiltinClass builtin_delay();
BuiltinClass builtin_pipe();
BuiltinClass builtin_timer();
BuiltinClass builtin_deferlow();
BuiltinClass builtin_speedlim();
BuiltinClass builtin_buffer();
// The signal classes, in signal/NAME.cpp.
BuiltinClass builtin_sig();
BuiltinClass builtin_signal_ops();
BuiltinClass builtin_snapshot();
BuiltinClass builtin_dac();
BuiltinClass builtin_adc();
BuiltinClass builtin_line();
BuiltinClass builtin_cycle();
BuiltinClass builtin_phasor();
BuiltinClass builtin_noise();
BuiltinClass builtin_number_sig();
BuiltinClass builtin_meter();
BuiltinClass builtin_onepole();
// pfft~ and the objects that stand for its sides inside its patcher (in host/tools/patch:
// pfft~ opens a patcher file).
BuiltinClass builtin_pfft();
BuiltinClass builtin_fftin();
BuiltinClass builtin_fftout();
BuiltinClass builtin_pfft_in();
BuiltinClass builtin_pfft_out();
// The buffer~ readers and writers (signal/NAME.cpp).
BuiltinClass builtin_index();
BuiltinClass builtin_peek();
BuiltinClass builtin_poke();
BuiltinClass builtin_wave();
BuiltinClass builtin_info();
BuiltinClass builtin_record();
BuiltinClass builtin_play();
BuiltinClass builtin_groove();
// The structure family: poly~ and the objects of its voices, in~, out~ and thispoly~ (in
// host/tools/patch: poly~ opens a patcher file once per voice).
BuiltinClass builtin_poly();
BuiltinClass builtin_poly_in();
BuiltinClass builtin_poly_out();
BuiltinClass builtin_thispoly();
// mc.pack~, mc.unpack~, mc.combine~, mc.interleave~ (signal/mc_channels.cpp).
BuiltinClass builtin_mc_pack();
BuiltinClass builtin_mc_unpack();
BuiltinClass builtin_mc_combine();
BuiltinClass builtin_mc_interleave();
// mc.dac~ (signal/mc_dac.cpp).
BuiltinClass builtin_mc_dac();
// Signal generators, conversions and routing, in signal/NAME.cpp.
BuiltinClass builtin_mtof_signal(); // pitch_level_conversions.cpp, with the three below
BuiltinClass builtin_ftom_signal();
BuiltinClass builtin_dbtoa_signal();
BuiltinClass builtin_atodb_signal();
BuiltinClass builtin_clip_signal();
BuiltinClass builtin_sah();
BuiltinClass builtin_thresh();
BuiltinClass builtin_change_signal();
BuiltinClass builtin_slide_signal();
BuiltinClass builtin_rampsmooth();
BuiltinClass builtin_selector_signal();
BuiltinClass builtin_gate_signal(); // gate_signal.cpp
BuiltinClass builtin_count_signal();
BuiltinClass builtin_click_signal();
BuiltinClass builtin_edge();
BuiltinClass builtin_zerox();
BuiltinClass builtin_dspstate_signal();
BuiltinClass builtin_mstosamps(); // ms_samples_conversions.cpp, with the one below
BuiltinClass builtin_sampstoms();
BuiltinClass builtin_ezdac(); // ez_audio_boxes.cpp, with the one below
BuiltinClass builtin_ezadc();
BuiltinClass builtin_pink();
BuiltinClass builtin_curve();

// The method that `click NAME` calls.
inline t_symbol *click_selector() {
    return gensym(kClickSelector);
}

// The part of a Max object these classes leave out, said once when a box asks for it: an
// "@name" argument names an attribute that the built-in does not have.
void warn_unsupported_attributes(t_object *x, long ac, const t_atom *av);

// The number of arguments before the first "@name" group: the object's own arguments.
long plain_argument_count(long ac, const t_atom *av);

// A new list holding a copy of the `n` atoms at `av`, or null when memory runs out. The
// objects are plain data (made by object_alloc, never constructed), so they hold a list of
// atoms through a pointer and delete it in their free method.
std::vector<t_atom> *new_atom_list(long n, const t_atom *av);

// Filters, delays and transforms (host/tools/builtins/signal).
BuiltinClass builtin_biquad();
BuiltinClass builtin_lores();
BuiltinClass builtin_reson();
BuiltinClass builtin_svf();
BuiltinClass builtin_delay_signal(); // delay~ (builtin_delay is the message delay)
BuiltinClass builtin_tapin();
BuiltinClass builtin_tapout();
BuiltinClass builtin_fft();
BuiltinClass builtin_ifft();

// Patches with audio: what a pfft~'s frames are (host/tools/patch/pfft_info.cpp).
BuiltinClass builtin_fftinfo();

} // namespace maxhost_tool

#endif
