// "+~", "-~", "*~", "/~", "!-~", "!/~", Max's signal arithmetic: per sample a+b, a-b, a*b, a/b,
// b-a and b/a, where a reaches the left inlet and b the right one. Either inlet takes a signal
// or a number; a number is the operand while no signal is connected to that inlet, and is kept
// (not used) while one is. The argument is the first right operand: 0 by default, 1 for /~
// and !/~. A number divisor multiplies by its reciprocal, as Max's page says.
// Chosen where Max's pages are silent (unverified): division by zero gives 0, whether the
// divisor is a number or a sample, so that no inf or NaN comes out of a division; a number
// takes effect at the start of the next signal vector. Left out: the attributes and "set";
// an "@name" argument is warned about.
#include "builtins/builtin_classes.h"
#include "builtins/signal/vector_loops.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

enum class Operation { Add, Subtract, Multiply, Divide, ReverseSubtract, ReverseDivide };

struct t_signal_operator {
    t_pxobject ob;
    Operation operation;
    double left;  // a, while no signal reaches the left inlet
    double right; // b, while no signal reaches the right inlet
};

t_class *add_class = nullptr;
t_class *subtract_class = nullptr;
t_class *multiply_class = nullptr;
t_class *divide_class = nullptr;
t_class *reverse_subtract_class = nullptr;
t_class *reverse_divide_class = nullptr;

// Divides by 1 where it gives 0 rather than dividing conditionally: the loops of the quotients
// then have no branch and are vectorised (the quotient by 1 is thrown away).
inline double quotient(double n, double d) {
    const double q = n / (d == 0 ? 1 : d);
    return d == 0 ? 0 : q;
}

double reciprocal(double d) {
    return d == 0 ? 0 : 1 / d;
}

// Two signals.
struct AddSignals {
    static double apply(double a, double b) { return a + b; }
};
struct SubtractSignals {
    static double apply(double a, double b) { return a - b; }
};
struct MultiplySignals {
    static double apply(double a, double b) { return a * b; }
};
struct DivideSignals {
    static double apply(double a, double b) { return quotient(a, b); }
};
struct ReverseSubtractSignals {
    static double apply(double a, double b) { return b - a; }
};
struct ReverseDivideSignals {
    static double apply(double a, double b) { return quotient(b, a); }
};

// A signal s and a number k, as the operation meets them: prepare turns the number into the
// constant of the loop once per vector, apply is the loop's step.
struct PlusNumber {
    static double prepare(double k) { return k; }
    static double apply(double s, double k) { return s + k; }
};
struct MinusNumber { // s - k
    static double prepare(double k) { return k; }
    static double apply(double s, double k) { return s - k; }
};
struct NumberMinus { // k - s
    static double prepare(double k) { return k; }
    static double apply(double s, double k) { return k - s; }
};
struct TimesNumber {
    static double prepare(double k) { return k; }
    static double apply(double s, double k) { return s * k; }
};
struct OverNumber { // s / k, as s times 1/k
    static double prepare(double k) { return reciprocal(k); }
    static double apply(double s, double r) { return s * r; }
};
struct NumberOver { // k / s
    static double prepare(double k) { return k; }
    static double apply(double s, double k) { return quotient(k, s); }
};

template <typename Op>
MAXHOST_SIGNAL_BODY void operatorSignalsPerform64(t_object *, t_object *, double **ins, long,
                                                  double **outs, long, long frames, long, void *) {
    zipVectors(ins[0], ins[1], outs[0], frames, [](double a, double b) { return Op::apply(a, b); });
}

// The signal at inlet SignalInlet, the number of the other inlet.
template <typename Op, int SignalInlet>
MAXHOST_SIGNAL_BODY void operatorNumberPerform64(t_object *ob, t_object *, double **ins, long,
                                                 double **outs, long, long frames, long, void *) {
    const auto *x = reinterpret_cast<t_signal_operator *>(ob);
    const double k = Op::prepare(SignalInlet == 0 ? x->right : x->left);
    mapVector(ins[SignalInlet], outs[0], frames, [k](double s) { return Op::apply(s, k); });
}

// No signal at either inlet: the two numbers, the one at inlet SignalInlet taken as a signal
// would be (so that a number divisor is a reciprocal here too).
template <typename Op, int SignalInlet>
MAXHOST_SIGNAL_BODY void operatorConstantPerform64(t_object *ob, t_object *, double **, long,
                                                   double **outs, long, long frames, long, void *) {
    const auto *x = reinterpret_cast<t_signal_operator *>(ob);
    const double v = SignalInlet == 0 ? Op::apply(x->left, Op::prepare(x->right))
                                      : Op::apply(x->right, Op::prepare(x->left));
    fillVector(outs[0], frames, v);
}

// The four routines of one operation: two signals, a left signal and a right number, a left
// number and a right signal, two numbers.
struct OperatorRoutines {
    t_perfroutine64 signals, left_signal, right_signal, constant;
};

// The dividend stands as the signal when both are numbers: the divisor is then a number.
template <typename Signals, typename LeftSignal, typename RightSignal, bool RightDividend = false>
OperatorRoutines operatorRoutines() {
    return {vectorRoutine<operatorSignalsPerform64<Signals>>(),
            vectorRoutine<operatorNumberPerform64<LeftSignal, 0>>(),
            vectorRoutine<operatorNumberPerform64<RightSignal, 1>>(),
            RightDividend ? vectorRoutine<operatorConstantPerform64<RightSignal, 1>>()
                          : vectorRoutine<operatorConstantPerform64<LeftSignal, 0>>()};
}

OperatorRoutines routinesOf(Operation op) {
    switch (op) {
    case Operation::Add: return operatorRoutines<AddSignals, PlusNumber, PlusNumber>();
    case Operation::Subtract: return operatorRoutines<SubtractSignals, MinusNumber, NumberMinus>();
    case Operation::Multiply: return operatorRoutines<MultiplySignals, TimesNumber, TimesNumber>();
    case Operation::Divide: return operatorRoutines<DivideSignals, OverNumber, NumberOver>();
    case Operation::ReverseSubtract:
        return operatorRoutines<ReverseSubtractSignals, NumberMinus, MinusNumber>();
    case Operation::ReverseDivide:
        return operatorRoutines<ReverseDivideSignals, NumberOver, OverNumber, true>();
    }
    return operatorRoutines<AddSignals, PlusNumber, PlusNumber>();
}

void operator_dsp64(t_signal_operator *x, t_object *dsp64, short *count, double, long, long) {
    const OperatorRoutines r = routinesOf(x->operation);
    t_perfroutine64 f = count[0] ? (count[1] ? r.signals : r.left_signal)
                                 : (count[1] ? r.right_signal : r.constant);
    object_method(dsp64, gensym("dsp_add64"), x, f, 0, nullptr);
}

struct OperatorName {
    const char *name;
    Operation operation;
    t_class **made;
};

const OperatorName kOperators[] = {
    {"+~", Operation::Add, &add_class},
    {"-~", Operation::Subtract, &subtract_class},
    {"*~", Operation::Multiply, &multiply_class},
    {"/~", Operation::Divide, &divide_class},
    {"!-~", Operation::ReverseSubtract, &reverse_subtract_class},
    {"!/~", Operation::ReverseDivide, &reverse_divide_class},
};

void *operator_new(t_symbol *s, long ac, t_atom *av) {
    const OperatorName *found = &kOperators[0];
    for (const OperatorName &o : kOperators)
        if (s == gensym(o.name))
            found = &o;
    auto *x = static_cast<t_signal_operator *>(object_alloc(*found->made));
    if (!x)
        return nullptr;
    x->operation = found->operation;
    const bool divides =
        found->operation == Operation::Divide || found->operation == Operation::ReverseDivide;
    x->left = 0;
    x->right = divides ? 1 : 0;
    if (plainArgumentCount(ac, av) > 0) {
        if (av[0].a_type == A_LONG || av[0].a_type == A_FLOAT)
            x->right = atom_getfloat(av);
        else
            object_error(&x->ob.z_ob, "the argument is the right operand, a number; %s ignored",
                         atom_getsym(av)->s_name);
    }
    warnUnsupportedAttributes(&x->ob.z_ob, ac, av);
    dsp_setup(&x->ob, 2);
    outlet_new(x, "signal");
    return x;
}

void operator_free(t_signal_operator *x) {
    dsp_free(&x->ob);
}

void operator_float(t_signal_operator *x, double v) {
    (proxy_getinlet(&x->ob.z_ob) == 1 ? x->right : x->left) = v;
}

void operator_int(t_signal_operator *x, t_atom_long v) {
    operator_float(x, static_cast<double>(v));
}

} // namespace

BuiltinClass builtinSignalOps() {
    std::vector<BuiltinName> names;
    for (const OperatorName &o : kOperators)
        names.push_back({o.name, o.made});
    BuiltinClass b{std::move(names),
                   sizeof(t_signal_operator),
                   operator_new,
                   operator_free,
                   {{"dsp64", operator_dsp64, {A_CANT}},
                    {"float", operator_float, {A_FLOAT}},
                    {"int", operator_int, {A_LONG}}}};
    b.dsp = true;
    return b;
}

} // namespace maxhost_tool
