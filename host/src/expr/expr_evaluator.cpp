// The evaluator of expressions: ints stay ints while every operand is one (as in C), floats
// spread; the functions of the language on the C library.
#include "expr/expr_tree.h"

#include <cmath>
#include <random>

namespace maxhost {

namespace {

// The result is tagged int by ExprValue's defaults (isFloat false, f 0.0).
ExprValue intValue(int64_t i) {
    ExprValue v;
    v.i = i;
    return v;
}

ExprValue floatValue(double f) {
    ExprValue v;
    v.isFloat = true;
    v.f = f;
    return v;
}

// Shifts and arithmetic on int64_t done on the unsigned form, so an overflow wraps as the
// machine does instead of being undefined.
int64_t wrap(uint64_t u) {
    return static_cast<int64_t>(u);
}

// Both operands are converted to both forms up front, and each operator then picks one. A single
// float operand makes arithmetic and comparisons run on doubles: 1 + 2.5 adds 1.0 and 2.5 and
// gives the float 3.5, while 7 / 2 stays int and gives 3.
ExprValue binary(const std::string &op, const ExprValue &a, const ExprValue &b) {
    const bool asFloat = a.isFloat || b.isFloat;
    const double x = a.asFloat(), y = b.asFloat();
    const int64_t m = a.asInt(), n = b.asInt();
    const uint64_t um = static_cast<uint64_t>(m), un = static_cast<uint64_t>(n);
    if (op == "+")
        return asFloat ? floatValue(x + y) : intValue(wrap(um + un));
    if (op == "-")
        return asFloat ? floatValue(x - y) : intValue(wrap(um - un));
    if (op == "*")
        return asFloat ? floatValue(x * y) : intValue(wrap(um * un));
    if (op == "/") {
        // Chosen: a division by zero gives 0, as the platform's objects do, never a trap.
        if (asFloat)
            return floatValue(y == 0.0 ? 0.0 : x / y);
        // INT64_MIN / -1 does not fit in int64_t and can trap on the machine, so m itself is
        // returned, which is also what wrapping the true quotient gives.
        if (n == 0 || (n == -1 && m == INT64_MIN))
            return intValue(n == 0 ? 0 : m);
        return intValue(m / n);
    }
    // The result takes the sign of the left operand, so -7 % 3 is -1. A divisor of -1 is answered
    // without dividing, since the remainder is 0 and INT64_MIN % -1 would overflow.
    if (op == "%") {
        // % is an int operator, as in C: float operands are truncated first.
        if (n == 0 || n == -1)
            return intValue(0);
        return intValue(m % n);
    }
    // Comparisons yield the int 0 or 1 whatever the operands were. Two ints are compared as 64-bit
    // ints, so large ones lose no digits to a double.
    if (op == "==")
        return intValue(asFloat ? x == y : m == n);
    if (op == "!=")
        return intValue(asFloat ? x != y : m != n);
    if (op == "<")
        return intValue(asFloat ? x < y : m < n);
    if (op == "<=")
        return intValue(asFloat ? x <= y : m <= n);
    if (op == ">")
        return intValue(asFloat ? x > y : m > n);
    if (op == ">=")
        return intValue(asFloat ? x >= y : m >= n);
    // Both sides have been evaluated before this point, so there is no short circuit. A float is
    // tested as a float: 0.5 && 1 gives 1, where truncating 0.5 first would give 0.
    if (op == "&&")
        return intValue((asFloat ? x != 0.0 : m != 0) && (asFloat ? y != 0.0 : n != 0));
    if (op == "||")
        return intValue((a.isFloat ? x != 0.0 : m != 0) || (b.isFloat ? y != 0.0 : n != 0));
    // The bitwise operators and the shifts work on m and n, so a float operand is truncated first:
    // 6.9 & 3 is 6 & 3, which is 2.
    if (op == "&")
        return intValue(m & n);
    if (op == "|")
        return intValue(m | n);
    if (op == "^")
        return intValue(m ^ n);
    // Shift counts outside 0..63 give 0 (left) or the sign (right), never undefined behaviour.
    if (op == "<<")
        return intValue(n < 0 || n > 63 ? 0 : wrap(um << n));
    if (op == ">>")
        return intValue(n < 0 || n > 63 ? (m < 0 ? -1 : 0) : m >> n);
    // Reached for an operator with no branch above; an operator added to kLevels needs its branch
    // here too, or it evaluates to 0.
    return intValue(0);
}

// The engine is seeded once, on the first call, and then shared by all expressions, so each draw
// advances the same sequence.
std::mt19937_64 &randomEngine() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

// Selects the function by name on arguments that are already evaluated. Branches index v[0] and
// v[1] directly, relying on parseCall having refused a wrong argument count; x and y are the same
// arguments as doubles.
ExprValue call(const std::string &name, const std::vector<ExprValue> &v) {
    const double x = v.empty() ? 0.0 : v[0].asFloat();
    const double y = v.size() > 1 ? v[1].asFloat() : 0.0;
    // An int stays an int. Negating on the unsigned form makes abs of INT64_MIN wrap back to
    // INT64_MIN instead of overflowing.
    if (name == "abs")
        return v[0].isFloat
                   ? floatValue(std::fabs(x))
                   : intValue(v[0].i < 0 ? wrap(0 - static_cast<uint64_t>(v[0].i)) : v[0].i);
    // The choice is made on doubles, with ties going to the first argument. The result is a float
    // as soon as either argument is one, even if the int wins: min(1, 2.5) gives 1.0.
    if (name == "min" || name == "max") {
        const bool takeFirst = name == "min" ? x <= y : x >= y;
        const ExprValue &chosen = takeFirst ? v[0] : v[1];
        return v[0].isFloat || v[1].isFloat ? floatValue(chosen.asFloat()) : chosen;
    }
    // Infinity gives 0 here, unlike asInt, which would saturate it. Finite values truncate toward
    // zero: int(-2.7) is -2.
    if (name == "int")
        return intValue(std::isfinite(x) ? v[0].asInt() : 0);
    if (name == "float")
        return floatValue(x);
    if (name == "random") {
        // An int from the first argument up to, not including, the second.
        const int64_t lo = v[0].asInt(), hi = v[1].asInt();
        if (hi <= lo)
            return intValue(lo);
        // The distribution includes both of its ends, hence hi - 1: random(0, 10) draws from 0 to
        // 9. As hi > lo was checked, the subtraction cannot overflow.
        std::uniform_int_distribution<int64_t> d(lo, hi - 1);
        return intValue(d(randomEngine()));
    }
    // Computed in doubles, so fact(5) is the float 120.0 and arguments below 2 give 1.0. The stop
    // at 170 keeps the product finite, since 171! exceeds a double, and also bounds the loop for
    // huge arguments.
    if (name == "fact") {
        double r = 1.0;
        for (int64_t k = 2; k <= v[0].asInt() && k <= 170; ++k)
            r *= static_cast<double>(k);
        return floatValue(r);
    }
    if (name == "pow")
        return floatValue(std::pow(x, y));
    if (name == "sqrt")
        return floatValue(std::sqrt(x));
    if (name == "exp")
        return floatValue(std::exp(x));
    if (name == "log" || name == "ln")
        return floatValue(std::log(x));
    if (name == "log10")
        return floatValue(std::log10(x));
    if (name == "sin")
        return floatValue(std::sin(x));
    if (name == "cos")
        return floatValue(std::cos(x));
    if (name == "tan")
        return floatValue(std::tan(x));
    if (name == "asin")
        return floatValue(std::asin(x));
    if (name == "acos")
        return floatValue(std::acos(x));
    if (name == "atan")
        return floatValue(std::atan(x));
    if (name == "atan2")
        return floatValue(std::atan2(x, y));
    if (name == "sinh")
        return floatValue(std::sinh(x));
    if (name == "cosh")
        return floatValue(std::cosh(x));
    if (name == "tanh")
        return floatValue(std::tanh(x));
    if (name == "floor")
        return floatValue(std::floor(x));
    if (name == "ceil")
        return floatValue(std::ceil(x));
    if (name == "round")
        return floatValue(std::round(x));
    // A zero divisor gives 0, matching / above, where the C library would return NaN.
    if (name == "fmod")
        return floatValue(y == 0.0 ? 0.0 : std::fmod(x, y));
    return intValue(0);
}

} // namespace

// Walks the tree depth first: children are evaluated by recursion, then combined by binary or
// call. inlets must hold count values; the tree is read without being changed, so it can be
// evaluated again with other values.
ExprValue evaluateExpression(const ExprNode &node, const ExprValue *inlets, int count) {
    switch (node.kind) {
    case ExprNode::Kind::Number: return node.number;
    case ExprNode::Kind::Variable: {
        const ExprValue given = node.variable < count ? inlets[node.variable] : ExprValue{};
        // $i truncates what it is given, $f widens it: the variable's kind decides.
        return node.variableIsFloat ? floatValue(given.asFloat()) : intValue(given.asInt());
    }
    case ExprNode::Kind::Unary: {
        const ExprValue a = evaluateExpression(*node.args[0], inlets, count);
        if (node.op == "-")
            return a.isFloat ? floatValue(-a.f) : intValue(wrap(0 - static_cast<uint64_t>(a.i)));
        // ! gives an int 0 or 1 for either kind. What remains is ~, which truncates a float first:
        // ~1.9 is ~1, which is -2. Unary + has no node, as the parser drops it.
        if (node.op == "!")
            return intValue(a.isFloat ? a.f == 0.0 : a.i == 0);
        return intValue(~a.asInt());
    }
    case ExprNode::Kind::Binary:
        return binary(node.op, evaluateExpression(*node.args[0], inlets, count),
                      evaluateExpression(*node.args[1], inlets, count));
    case ExprNode::Kind::Call: {
        std::vector<ExprValue> values;
        for (const auto &arg : node.args)
            values.push_back(evaluateExpression(*arg, inlets, count));
        return call(node.op, values);
    }
    }
    return ExprValue{};
}

} // namespace maxhost
