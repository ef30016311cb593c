// The parsed form of an expression: a tree of nodes, its parser and its evaluator.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace maxhost {

// A number of the language: an int or a float, as the operands made it.
struct ExprValue {
    bool isFloat = false;
    int64_t i = 0;
    double f = 0.0;
    double asFloat() const { return isFloat ? f : static_cast<double>(i); }
    // A float out of the int range saturates (NaN gives 0) instead of being undefined.
    int64_t asInt() const {
        if (!isFloat)
            return i;
        if (!(f == f))
            return 0;
        if (f >= 9.2233720368547758e18)
            return INT64_MAX;
        if (f <= -9.2233720368547758e18)
            return INT64_MIN;
        return static_cast<int64_t>(f);
    }
};

struct ExprNode {
    enum class Kind { Number, Variable, Unary, Binary, Call };
    Kind kind = Kind::Number;
    ExprValue number;                            // Number
    int variable = 0;                            // Variable: 0-based inlet
    bool variableIsFloat = false;                // Variable: $f (true) or $i
    std::string op;                              // Unary, Binary: the operator; Call: the name
    std::vector<std::unique_ptr<ExprNode>> args; // operands or arguments
    int depth = 1;                               // of the tree under this node
};

// The deepest tree the parser makes: the evaluator recurses once per level, so a bound keeps
// a long chain ("1 + 1 + ... + 1") or deep parentheses from running out of stack.
constexpr int kMaxExpressionDepth = 256;

// The variable kinds an expression uses, per inlet: 0 unused, 'i' or 'f'.
struct ExprParse {
    std::unique_ptr<ExprNode> root;
    char variables[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::string error; // empty on success: what is wrong and at which column of text
};

// Parses the text of an expression (the atoms of the object joined by spaces).
ExprParse parseExpression(const std::string &text);

// Evaluates a parsed tree with the inlet values given (missing ones count as 0).
ExprValue evaluateExpression(const ExprNode &node, const ExprValue *inlets, int count);

} // namespace maxhost
