// The table of the built-in classes and their registration, each method as its description
// gives it, and the helpers their creators share.
#include "builtins/builtin_classes.h"

#include <new>

#include "z_dsp.h"

namespace maxhost_tool {

namespace {

using BuiltinDescription = BuiltinClass (*)();

// Every built-in class, registered in this order. A new one: its file NAME.cpp defines
// builtin_NAME(), declared in builtin_classes.h, and gets a line here.
// The families' blocks below each keep their comment line, which clang-format would not.
// clang-format off
constexpr BuiltinDescription kBuiltinClasses[] = {
    builtin_message,      builtin_print,   builtin_loadbang,    builtin_loadmess, builtin_button,
    builtin_trigger,      builtin_prepend, builtin_route,       builtin_send,     builtin_receive,
    builtin_number,       builtin_toggle,  builtin_pack,        builtin_unpack,   builtin_operators,
    builtin_int_float,    builtin_select,  builtin_gate_switch, builtin_counter,  builtin_change,
    builtin_split,        builtin_uzi,     builtin_iter,        builtin_pattr,    builtin_autopattr,
    builtin_pattrstorage, builtin_preset,  builtin_zl,          builtin_append,   builtin_sprintf,
    builtin_umenu,        builtin_slider,  builtin_swatch,      builtin_dict,     builtin_attrui,
    builtin_metro,        builtin_delay,   builtin_pipe,        builtin_timer,    builtin_deferlow,
    builtin_speedlim,     builtin_buffer,  builtin_signal_ops,  builtin_snapshot, builtin_sig,
    builtin_number_sig,   builtin_line,    builtin_cycle,       builtin_phasor,   builtin_noise,
    builtin_dac,          builtin_adc,     builtin_meter,       builtin_onepole,  builtin_pfft,
    builtin_fftin,        builtin_fftout,  builtin_pfft_in,     builtin_pfft_out,
    // Filters, delays and transforms (host/tools/builtins/signal).
    builtin_biquad, builtin_lores, builtin_reson, builtin_svf, builtin_delay_signal,
    builtin_tapin, builtin_tapout, builtin_fft, builtin_ifft,
    // The buffer~ readers and writers.
    builtin_index, builtin_peek, builtin_poke, builtin_wave, builtin_info, builtin_record,
    builtin_play, builtin_groove,
    // The structure family: poly~ and the objects of its voices (host/tools/patch), and the
    // multichannel objects that do not use the mc. wrapper (signal/mc_channels.cpp, mc_dac.cpp).
    builtin_poly, builtin_poly_in, builtin_poly_out, builtin_thispoly,
    builtin_mc_pack, builtin_mc_unpack, builtin_mc_combine, builtin_mc_interleave, builtin_mc_dac,
    // Signal generators, conversions and routing.
    builtin_mtof_signal, builtin_ftom_signal, builtin_dbtoa_signal, builtin_atodb_signal,
    builtin_clip_signal, builtin_sah, builtin_thresh, builtin_change_signal,
    builtin_slide_signal, builtin_rampsmooth, builtin_selector_signal, builtin_gate_signal,
    builtin_count_signal, builtin_click_signal, builtin_edge, builtin_zerox, builtin_dspstate_signal,
    builtin_mstosamps, builtin_sampstoms, builtin_ezdac, builtin_ezadc,
    builtin_pink, builtin_curve,
    // Patches with audio: what a pfft~'s frames are.
    builtin_fftinfo,
};
// clang-format on

void register_builtin_class(const BuiltinClass &description) {
    const ArgumentForms &f = description.creator_forms;
    for (const BuiltinName &name : description.names) {
        t_class *c = class_new(name.name, description.creator, description.destructor,
                               static_cast<long>(description.size), nullptr, f[0], f[1], f[2], f[3],
                               f[4], f[5], f[6], f[7]);
        for (const BuiltinMethod &m : description.methods)
            class_addmethod(c, m.fn, m.selector, m.forms[0], m.forms[1], m.forms[2], m.forms[3],
                            m.forms[4], m.forms[5], m.forms[6], m.forms[7]);
        if (description.dsp)
            class_dspinit(c);
        if (description.add_attributes)
            description.add_attributes(c);
        class_register(CLASS_BOX, c);
        *name.made = c;
    }
}

} // namespace

void register_builtin_classes() {
    static bool done = false;
    if (done)
        return;
    done = true;
    for (BuiltinDescription describe : kBuiltinClasses)
        register_builtin_class(describe());
}

namespace {

bool is_attribute_name(const t_atom &a) {
    return a.a_type == A_SYM && a.a_w.w_sym->s_name[0] == '@' && a.a_w.w_sym->s_name[1] != '\0';
}

} // namespace

long plain_argument_count(long ac, const t_atom *av) {
    long n = 0;
    while (n < ac && !is_attribute_name(av[n]))
        ++n;
    return n;
}

std::vector<t_atom> *new_atom_list(long n, const t_atom *av) {
    try {
        return new std::vector<t_atom>(av, av + (n > 0 ? n : 0));
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

void warn_unsupported_attributes(t_object *x, long ac, const t_atom *av) {
    for (long i = 0; i < ac; ++i)
        if (is_attribute_name(av[i]))
            object_warn(x, "attribute %s is not supported by this host's %s; ignored",
                        av[i].a_w.w_sym->s_name + 1, object_classname(x)->s_name);
}

} // namespace maxhost_tool
