// The table of the built-in classes and their registration, each method as its description
// gives it, and the helpers their creators share.
#include "builtins/builtin_classes.h"

#include <new>

#include "z_dsp.h"

namespace maxhost_tool {

namespace {

using BuiltinDescription = BuiltinClass (*)();

// Every built-in class, registered in this order. A new one: its file NAME.cpp defines
// builtinName(), declared in builtin_classes.h, and gets a line here.
// The families' blocks below each keep their comment line, which clang-format would not.
// clang-format off
constexpr BuiltinDescription kBuiltinClasses[] = {
    builtinMessage,      builtinPrint,   builtinLoadbang,    builtinLoadmess, builtinButton,
    builtinTrigger,      builtinPrepend, builtinRoute,       builtinSend,     builtinReceive,
    builtinNumber,       builtinToggle,  builtinPack,        builtinUnpack,   builtinOperators,
    builtinIntFloat,    builtinSelect,  builtinGateSwitch, builtinCounter,  builtinChange,
    builtinSplit,        builtinUzi,     builtinIter,        builtinPattr,    builtinAutopattr,
    builtinPattrstorage, builtinPreset,  builtinZl,          builtinAppend,   builtinSprintf,
    builtinUmenu,        builtinSlider,  builtinSwatch,      builtinDict,     builtinAttrui,
    builtinMetro,        builtinDelay,   builtinPipe,        builtinTimer,    builtinDeferlow,
    builtinSpeedlim,     builtinBuffer,  builtinSignalOps,  builtinSnapshot, builtinSig,
    builtinNumberSig,   builtinLine,    builtinCycle,       builtinPhasor,   builtinNoise,
    builtinDac,          builtinAdc,     builtinMeter,       builtinOnepole,  builtinPfft,
    builtinFftin,        builtinFftout,  builtinPfftIn,     builtinPfftOut,
    // Filters, delays and transforms (host/tools/builtins/signal).
    builtinBiquad, builtinLores, builtinReson, builtinSvf, builtinDelaySignal,
    builtinTapin, builtinTapout, builtinFft, builtinIfft,
    // The buffer~ readers and writers.
    builtinIndex, builtinPeek, builtinPoke, builtinWave, builtinInfo, builtinRecord,
    builtinPlay, builtinGroove,
    // The structure family: poly~ and the objects of its voices (host/tools/patch), and the
    // multichannel objects that do not use the mc. wrapper (signal/mc_channels.cpp, mc_dac.cpp).
    builtinPoly, builtinPolyIn, builtinPolyOut, builtinThispoly,
    builtinMcPack, builtinMcUnpack, builtinMcCombine, builtinMcInterleave, builtinMcDac,
    // Signal generators, conversions and routing.
    builtinMtofSignal, builtinFtomSignal, builtinDbtoaSignal, builtinAtodbSignal,
    builtinClipSignal, builtinSah, builtinThresh, builtinChangeSignal,
    builtinSlideSignal, builtinRampsmooth, builtinSelectorSignal, builtinGateSignal,
    builtinCountSignal, builtinClickSignal, builtinEdge, builtinZerox, builtinDspstateSignal,
    builtinMstosamps, builtinSampstoms, builtinEzdac, builtinEzadc,
    builtinPink, builtinCurve,
    // Patches with audio: what a pfft~'s frames are.
    builtinFftinfo,
    // Expressions: expr and vexpr.
    builtinExpr,
    // The patcher: thispatcher scripts the patcher it is in.
    builtinThispatcher,
    // JavaScript: js and jsui on an embedded engine (host/tools/js).
    builtinJs, builtinJsui,
};
// clang-format on

void registerBuiltinClass(const BuiltinClass &description) {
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

void registerBuiltinClasses() {
    static bool done = false;
    if (done)
        return;
    done = true;
    for (BuiltinDescription describe : kBuiltinClasses)
        registerBuiltinClass(describe());
}

namespace {

bool isAttributeName(const t_atom &a) {
    return a.a_type == A_SYM && a.a_w.w_sym->s_name[0] == '@' && a.a_w.w_sym->s_name[1] != '\0';
}

} // namespace

long plainArgumentCount(long ac, const t_atom *av) {
    long n = 0;
    while (n < ac && !isAttributeName(av[n]))
        ++n;
    return n;
}

std::vector<t_atom> *newAtomList(long n, const t_atom *av) {
    try {
        return new std::vector<t_atom>(av, av + (n > 0 ? n : 0));
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

void warnUnsupportedAttributes(t_object *x, long ac, const t_atom *av) {
    for (long i = 0; i < ac; ++i)
        if (isAttributeName(av[i]))
            object_warn(x, "attribute %s is not supported by this host's %s; ignored",
                        av[i].a_w.w_sym->s_name + 1, object_classname(x)->s_name);
}

} // namespace maxhost_tool
