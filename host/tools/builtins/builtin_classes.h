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
void registerBuiltinClasses();

// One per file (NAME.cpp here): the description of its class, which the table registers.
BuiltinClass builtinButton();
BuiltinClass builtinLoadbang();
BuiltinClass builtinLoadmess();
BuiltinClass builtinMessage();
BuiltinClass builtinPrepend();
BuiltinClass builtinPrint();
BuiltinClass builtinReceive();
BuiltinClass builtinRoute();
BuiltinClass builtinSend();
BuiltinClass builtinTrigger();
BuiltinClass builtinChange();
BuiltinClass builtinCounter();
BuiltinClass builtinGateSwitch();
BuiltinClass builtinIntFloat();
BuiltinClass builtinIter();
BuiltinClass builtinNumber();
BuiltinClass builtinOperators();
BuiltinClass builtinPack();
BuiltinClass builtinSelect();
BuiltinClass builtinSplit();
BuiltinClass builtinToggle();
BuiltinClass builtinUnpack();
BuiltinClass builtinUzi();
BuiltinClass builtinPattr();
BuiltinClass builtinAutopattr();
BuiltinClass builtinPattrstorage();
BuiltinClass builtinPreset();
BuiltinClass builtinZl();
BuiltinClass builtinAppend();
BuiltinClass builtinSprintf();
BuiltinClass builtinUmenu();
BuiltinClass builtinSlider();
BuiltinClass builtinSwatch();
BuiltinClass builtinDict();
BuiltinClass builtinAttrui();
BuiltinClass builtinMetro();
BuiltinClass builtinDelay();
BuiltinClass builtinPipe();
BuiltinClass builtinTimer();
BuiltinClass builtinDeferlow();
BuiltinClass builtinSpeedlim();
BuiltinClass builtinBuffer();
// The signal classes, in signal/NAME.cpp.
BuiltinClass builtinSig();
BuiltinClass builtinSignalOps();
BuiltinClass builtinSnapshot();
BuiltinClass builtinDac();
BuiltinClass builtinAdc();
BuiltinClass builtinLine();
BuiltinClass builtinCycle();
BuiltinClass builtinPhasor();
BuiltinClass builtinNoise();
BuiltinClass builtinNumberSig();
BuiltinClass builtinMeter();
BuiltinClass builtinOnepole();
// pfft~ and the objects that stand for its sides inside its patcher (in host/tools/patch:
// pfft~ opens a patcher file).
BuiltinClass builtinPfft();
BuiltinClass builtinFftin();
BuiltinClass builtinFftout();
BuiltinClass builtinPfftIn();
BuiltinClass builtinPfftOut();
// The buffer~ readers and writers (signal/NAME.cpp).
BuiltinClass builtinIndex();
BuiltinClass builtinPeek();
BuiltinClass builtinPoke();
BuiltinClass builtinWave();
BuiltinClass builtinInfo();
BuiltinClass builtinRecord();
BuiltinClass builtinPlay();
BuiltinClass builtinGroove();
// The structure family: poly~ and the objects of its voices, in~, out~ and thispoly~ (in
// host/tools/patch: poly~ opens a patcher file once per voice).
BuiltinClass builtinPoly();
BuiltinClass builtinPolyIn();
BuiltinClass builtinPolyOut();
BuiltinClass builtinThispoly();
// mc.pack~, mc.unpack~, mc.combine~, mc.interleave~ (signal/mc_channels.cpp).
BuiltinClass builtinMcPack();
BuiltinClass builtinMcUnpack();
BuiltinClass builtinMcCombine();
BuiltinClass builtinMcInterleave();
// mc.dac~ (signal/mc_dac.cpp).
BuiltinClass builtinMcDac();
// Signal generators, conversions and routing, in signal/NAME.cpp.
BuiltinClass builtinMtofSignal(); // pitch_level_conversions.cpp, with the three below
BuiltinClass builtinFtomSignal();
BuiltinClass builtinDbtoaSignal();
BuiltinClass builtinAtodbSignal();
BuiltinClass builtinClipSignal();
BuiltinClass builtinSah();
BuiltinClass builtinThresh();
BuiltinClass builtinChangeSignal();
BuiltinClass builtinSlideSignal();
BuiltinClass builtinRampsmooth();
BuiltinClass builtinSelectorSignal();
BuiltinClass builtinGateSignal(); // gate_signal.cpp
BuiltinClass builtinCountSignal();
BuiltinClass builtinClickSignal();
BuiltinClass builtinEdge();
BuiltinClass builtinZerox();
BuiltinClass builtinDspstateSignal();
BuiltinClass builtinMstosamps(); // ms_samples_conversions.cpp, with the one below
BuiltinClass builtinSampstoms();
BuiltinClass builtinEzdac(); // ez_audio_boxes.cpp, with the one below
BuiltinClass builtinEzadc();
BuiltinClass builtinPink();
BuiltinClass builtinCurve();

// The method that `click NAME` calls.
inline t_symbol *clickSelector() {
    return gensym(kClickSelector);
}

// The part of a Max object these classes leave out, said once when a box asks for it: an
// "@name" argument names an attribute that the built-in does not have.
void warnUnsupportedAttributes(t_object *x, long ac, const t_atom *av);

// The number of arguments before the first "@name" group: the object's own arguments.
long plainArgumentCount(long ac, const t_atom *av);

// A new list holding a copy of the `n` atoms at `av`, or null when memory runs out. The
// objects are plain data (made by object_alloc, never constructed), so they hold a list of
// atoms through a pointer and delete it in their free method.
std::vector<t_atom> *newAtomList(long n, const t_atom *av);

// Filters, delays and transforms (host/tools/builtins/signal).
BuiltinClass builtinBiquad();
BuiltinClass builtinLores();
BuiltinClass builtinReson();
BuiltinClass builtinSvf();
BuiltinClass builtinDelaySignal(); // delay~ (builtinDelay is the message delay)
BuiltinClass builtinTapin();
BuiltinClass builtinTapout();
BuiltinClass builtinFft();
BuiltinClass builtinIfft();

// Patches with audio: what a pfft~'s frames are (host/tools/patch/pfft_info.cpp).
BuiltinClass builtinFftinfo();

// Expressions: expr and vexpr (host/tools/builtins/expr.cpp).
BuiltinClass builtinExpr();

// The patcher: thispatcher (host/tools/builtins/thispatcher.cpp).
BuiltinClass builtinThispatcher();

// JavaScript: js and jsui (host/tools/js).
BuiltinClass builtinJs();
BuiltinClass builtinJsui();

} // namespace maxhost_tool

#endif
