// The parser of expressions: text to a tree, operators at C's precedence, the functions of
// the language checked for their argument count as they are read.
#include "expr/expr_tree.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace maxhost {

namespace {

// A function of the language and the exact number of arguments it takes.
struct FunctionArity {
    const char *name;
    int arity;
};

// A name listed here also needs a branch in call() of the evaluator; without one it would parse
// and then evaluate to 0.
const FunctionArity kFunctions[] = {
    {"abs", 1},   {"min", 2},  {"max", 2},   {"int", 1},   {"float", 1}, {"pow", 2},    {"sqrt", 1},
    {"exp", 1},   {"log", 1},  {"ln", 1},    {"log10", 1}, {"sin", 1},   {"cos", 1},    {"tan", 1},
    {"asin", 1},  {"acos", 1}, {"atan", 1},  {"atan2", 2}, {"sinh", 1},  {"cosh", 1},   {"tanh", 1},
    {"floor", 1}, {"ceil", 1}, {"round", 1}, {"fmod", 2},  {"fact", 1},  {"random", 2},
};

// Binary operators from the loosest level to the tightest, as in C.
const std::vector<std::vector<const char *>> kLevels = {
    {"||"},       {"&&"},     {"|"},           {"^"}, {"&"}, {"==", "!="}, {"<=", ">=", "<", ">"},
    {"<<", ">>"}, {"+", "-"}, {"*", "/", "%"},
};

// Sets the node's depth from its children's; false when it is past the bound.
bool withinDepth(ExprNode &node) {
    // The children must already carry their final depth, which holds because nodes are built from
    // the leaves up. A literal has depth 1, 1 + 2 has 2, and 1 + 2 + 3 has 3, because the chain
    // leans to the left.
    for (const auto &arg : node.args)
        if (arg->depth + 1 > node.depth)
            node.depth = arg->depth + 1;
    return node.depth <= kMaxExpressionDepth;
}

// A recursive descent parser over one text, used for a single run since pos_ and error_ are not
// reset. A parse method returns null either after an error or because no operand starts at pos_;
// in the second case the caller supplies the message.
class Parser {
public:
    explicit Parser(const std::string &text) : text_(text) {}

    ExprParse run() {
        ExprParse out;
        auto root = parseLevel(0, out);
        skipSpace();
        // Text left after a complete expression is an error: "1 2" stops at the second number with
        // "unexpected '2' at column 3".
        if (error_.empty() && pos_ < text_.size())
            fail("unexpected '" + std::string(1, text_[pos_]) + "'");
        if (error_.empty() && !root)
            fail("empty expression");
        // On an error root stays null, though variables may already hold the inlets read before
        // it, so callers must test error first.
        if (!error_.empty()) {
            out.error = error_;
            return out;
        }
        out.root = std::move(root);
        return out;
    }

private:
    // The first message wins. The innermost method reports first, and the callers that fail in
    // turn as they unwind do not overwrite it. The column counts from 1.
    void fail(const std::string &what) {
        if (error_.empty())
            error_ = what + " at column " + std::to_string(pos_ + 1);
    }

    void skipSpace() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_])))
            ++pos_;
    }

    // Consumes tok if it comes next. Leading spaces are skipped even when the token does not
    // match, which harms nothing because spaces carry no meaning between tokens.
    bool accept(const char *tok) {
        skipSpace();
        const size_t n = std::strlen(tok);
        if (text_.compare(pos_, n, tok) != 0)
            return false;
        // "|" must not take the first half of "||", "<" of "<<" or "<=", and so on.
        if (n == 1 && pos_ + 1 < text_.size()) {
            // Tighter levels try their operators first, so in "1 || 2" the level of "|" sees the
            // text before the level of "||". Refusing here lets the parse climb back to the level
            // that owns the longer operator.
            const char next = text_[pos_ + 1];
            const char c = tok[0];
            if ((c == '|' || c == '&' || c == '<' || c == '>') && next == c)
                return false;
            if ((c == '<' || c == '>' || c == '!' || c == '=') && next == '=')
                return false;
        }
        pos_ += n;
        return true;
    }

    // Parses one precedence level: operands come from the next tighter level, and past the last
    // level from parseUnary. Looping instead of recursing on the right makes operators group to
    // the left: 10 - 4 - 3 becomes (10 - 4) - 3, which is 3.
    std::unique_ptr<ExprNode> parseLevel(size_t level, ExprParse &out) {
        if (level == kLevels.size())
            return parseUnary(out);
        auto left = parseLevel(level + 1, out);
        while (left && error_.empty()) {
            const char *found = nullptr;
            for (const char *op : kLevels[level])
                if (accept(op)) {
                    found = op;
                    break;
                }
            if (!found)
                break;
            auto right = parseLevel(level + 1, out);
            if (!right) {
                fail(std::string("missing operand after '") + found + "'");
                return nullptr;
            }
            auto node = std::make_unique<ExprNode>();
            node->kind = ExprNode::Kind::Binary;
            node->op = found;
            node->args.push_back(std::move(left));
            node->args.push_back(std::move(right));
            // Each turn of the loop puts the tree so far under a new node, so a flat chain deepens
            // too: 256 literals joined by + just fit, and one more is refused.
            if (!withinDepth(*node)) {
                fail("expression nested too deeply");
                return nullptr;
            }
            left = std::move(node);
        }
        // A tree built before an error is discarded, so an error is not mistaken for a result
        // further up.
        return error_.empty() ? std::move(left) : nullptr;
    }

    // Prefix operators bind tighter than the binary ones, so -2 * 3 is (-2) * 3, and they may
    // repeat, as in --3.
    std::unique_ptr<ExprNode> parseUnary(ExprParse &out) {
        for (const char *op : {"-", "!", "~", "+"}) {
            if (accept(op)) {
                // Counted before recursing, because withinDepth runs after the recursion returns
                // and would come too late for a long run of prefix operators. The error returns
                // can leave open_ raised, since the error ends the parse.
                if (++open_ > kMaxExpressionDepth) {
                    fail("expression nested too deeply");
                    return nullptr;
                }
                auto operand = parseUnary(out);
                --open_;
                if (!operand) {
                    fail(std::string("missing operand after '") + op + "'");
                    return nullptr;
                }
                // Unary + changes nothing, so its operand is returned without a node of its own.
                if (std::strcmp(op, "+") == 0)
                    return operand;
                auto node = std::make_unique<ExprNode>();
                node->kind = ExprNode::Kind::Unary;
                node->op = op;
                node->args.push_back(std::move(operand));
                if (!withinDepth(*node)) {
                    fail("expression nested too deeply");
                    return nullptr;
                }
                return node;
            }
        }
        return parsePrimary(out);
    }

    // Chooses by the first character. Returning null with no message means that no operand starts
    // here, as at the end of the text or before a stray operator.
    std::unique_ptr<ExprNode> parsePrimary(ExprParse &out) {
        skipSpace();
        if (pos_ >= text_.size())
            return nullptr;
        const char c = text_[pos_];
        if (c == '(') {
            // The parser recurses once per parenthesis too: bound it as the tree is.
            if (++open_ > kMaxExpressionDepth) {
                fail("expression nested too deeply");
                return nullptr;
            }
            ++pos_;
            auto inner = parseLevel(0, out);
            --open_;
            // An error inside the parentheses is passed on before the test for emptiness, since
            // inner is null in both cases.
            if (!error_.empty())
                return nullptr;
            if (!inner) {
                fail("empty parentheses");
                return nullptr;
            }
            if (!accept(")")) {
                fail("missing ')'");
                return nullptr;
            }
            return inner;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.')
            return parseNumber();
        if (c == '$')
            return parseVariable(out);
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_')
            return parseCall(out);
        return nullptr;
    }

    // The character after the leading digits decides the kind: 42 is an int, while 3. and .5 and
    // 1e3 are floats. Ints are read in base 10, so 010 is ten. A sign does not get here, as
    // parseUnary takes it.
    std::unique_ptr<ExprNode> parseNumber() {
        const char *start = text_.c_str() + pos_;
        char *end = nullptr;
        auto node = std::make_unique<ExprNode>();
        const size_t digits = std::strspn(start, "0123456789");
        if (start[digits] == '.' || start[digits] == 'e' || start[digits] == 'E') {
            node->number.isFloat = true;
            node->number.f = std::strtod(start, &end);
        } else {
            node->number.i = std::strtoll(start, &end, 10);
        }
        // strtod consumes nothing from a lone ".", which would otherwise yield a number without
        // advancing.
        if (end == start) {
            fail("bad number");
            return nullptr;
        }
        pos_ += static_cast<size_t>(end - start);
        return node;
    }

    // Reads a kind letter and one digit after the '$', with 0 standing in for characters past the
    // end. $f3 gives variable 2, a float. In $i12 the 2 is left over and ends as an unexpected
    // character.
    std::unique_ptr<ExprNode> parseVariable(ExprParse &out) {
        ++pos_; // '$'
        const char kind = pos_ < text_.size() ? text_[pos_] : 0;
        const char digit = pos_ + 1 < text_.size() ? text_[pos_ + 1] : 0;
        if (kind == 's' || kind == 'S') {
            // Chosen: symbols have no arithmetic, and no table or buffer functions take them
            // here, so a $s is refused where the expression is made.
            fail("symbol inlets ($s) are not supported");
            return nullptr;
        }
        if ((kind != 'i' && kind != 'f' && kind != 'I' && kind != 'F') || digit < '1' ||
            digit > '9') {
            fail("bad inlet variable (write $i1 to $i9 or $f1 to $f9)");
            return nullptr;
        }
        pos_ += 2;
        auto node = std::make_unique<ExprNode>();
        node->kind = ExprNode::Kind::Variable;
        node->variable = digit - '1';
        node->variableIsFloat = kind == 'f' || kind == 'F';
        // The slot describes the inlet, the node its own use: with $i1 + $f1 the inlet is marked
        // 'f', yet the $i1 node still truncates when evaluated.
        char &slot = out.variables[node->variable];
        // Chosen: an inlet named both ways is a float inlet, so no value loses its fraction.
        if (node->variableIsFloat || slot == 0)
            slot = node->variableIsFloat ? 'f' : 'i';
        return node;
    }

    // Reads a name, looks it up, then parses the arguments as full expressions separated by
    // commas.
    std::unique_ptr<ExprNode> parseCall(ExprParse &out) {
        const size_t start = pos_;
        while (pos_ < text_.size() &&
               (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_'))
            ++pos_;
        const std::string name = text_.substr(start, pos_ - start);
        int arity = -1;
        for (const auto &f : kFunctions)
            if (name == f.name)
                arity = f.arity;
        if (arity < 0) {
            // Stepping back makes the reported column point at the start of the name rather than
            // past it.
            pos_ = start;
            fail("unknown function '" + name + "'");
            return nullptr;
        }
        if (!accept("(")) {
            fail("missing '(' after " + name);
            return nullptr;
        }
        auto node = std::make_unique<ExprNode>();
        node->kind = ExprNode::Kind::Call;
        node->op = name;
        // An empty list such as sqrt() is let through here and refused by the argument count check
        // below.
        if (!accept(")")) {
            do {
                auto arg = parseLevel(0, out);
                if (!arg) {
                    fail("missing argument of " + name);
                    return nullptr;
                }
                node->args.push_back(std::move(arg));
            } while (accept(","));
            if (!accept(")")) {
                fail("missing ')' after the arguments of " + name);
                return nullptr;
            }
        }
        if (!withinDepth(*node)) {
            fail("expression nested too deeply");
            return nullptr;
        }
        // The evaluator depends on this check, as call() indexes its arguments without looking at
        // their number.
        if (static_cast<int>(node->args.size()) != arity) {
            fail(name + " takes " + std::to_string(arity) + " argument" + (arity == 1 ? "" : "s"));
            return nullptr;
        }
        return node;
    }

    // A reference to the caller's string, which must outlive the parser; parseExpression uses the
    // parser as a temporary, so it does.
    const std::string &text_;
    size_t pos_ = 0;
    // Parentheses and prefix operators currently open, counted together against
    // kMaxExpressionDepth.
    int open_ = 0;
    std::string error_;
};

} // namespace

ExprParse parseExpression(const std::string &text) {
    return Parser(text).run();
}

} // namespace maxhost
