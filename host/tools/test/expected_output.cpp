// Reading an expected output and matching an actual output against it. The match is one
// table over (expected unit, actual line): the cheapest way to turn the expected units into
// the actual lines, where a line or block that matches costs nothing and each line removed or
// added costs one. A cost of zero is a pass; otherwise the path through the table is the diff.
#include "test/expected_output.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace maxhost_tool {

namespace {

// "##" then a space or the end of the line starts a directive; anything else is exact text.
bool isDirective(const std::string &line) {
    return line.compare(0, 2, "##") == 0 && (line.size() == 2 || line[2] == ' ');
}

std::string directiveBody(const std::string &line) {
    return line.size() > 3 ? line.substr(3) : std::string();
}

// One step of matching: a single line, an "## any lines", or an any-order block.
struct Unit {
    enum class Kind { Line, Star, Block };
    Kind kind;
    const ExpectedItem *item;
    std::size_t size() const { return kind == Kind::Star ? 0 : item->lines.size(); }
};

std::vector<Unit> unitsOf(const ExpectedOutput &expected) {
    std::vector<Unit> units;
    for (const ExpectedItem &item : expected.items) {
        if (item.any_order)
            units.push_back({Unit::Kind::Block, &item});
        else if (item.lines[0].kind == ExpectedLine::Kind::AnyLines)
            units.push_back({Unit::Kind::Star, &item});
        else
            units.push_back({Unit::Kind::Line, &item});
    }
    return units;
}

// Whether the block's lines match the k actual lines from first on, in some order: a
// bipartite matching found by augmenting paths (a pattern line may match several lines, so
// taking the first free one could miss an order that works).
bool blockMatches(const ExpectedItem &block, const std::vector<std::string> &lines,
                  std::size_t first) {
    const std::size_t k = block.lines.size();
    std::vector<std::vector<char>> fits(k, std::vector<char>(k));
    for (std::size_t e = 0; e < k; ++e)
        for (std::size_t a = 0; a < k; ++a)
            fits[e][a] = block.lines[e].matches(lines[first + a]);
    std::vector<std::ptrdiff_t> owner(k, -1); // actual line -> expected line
    std::function<bool(std::size_t, std::vector<char> &)> augment = [&](std::size_t e,
                                                                        std::vector<char> &seen) {
        for (std::size_t a = 0; a < k; ++a) {
            if (!fits[e][a] || seen[a])
                continue;
            seen[a] = 1;
            if (owner[a] < 0 || augment(static_cast<std::size_t>(owner[a]), seen)) {
                owner[a] = static_cast<std::ptrdiff_t>(e);
                return true;
            }
        }
        return false;
    };
    for (std::size_t e = 0; e < k; ++e) {
        std::vector<char> seen(k);
        if (!augment(e, seen))
            return false;
    }
    return true;
}

// The text an expected unit shows in a diff, one entry per line, directives as written.
std::vector<std::string> shownLines(const Unit &unit) {
    std::vector<std::string> shown;
    if (unit.kind == Unit::Kind::Block)
        shown.push_back("## any order");
    for (const ExpectedLine &line : unit.item->lines)
        shown.push_back(line.text);
    if (unit.kind == Unit::Kind::Block)
        shown.push_back("## end");
    return shown;
}

// One entry of a diff. Marks: ' ' a line of both, '-' of the expected file, '+' of the
// output, '\\' a note; and, so that the hunks' line numbers stay right where a directive
// stands for a different number of lines: '>' an output line a directive took (shown as
// context), '<' a directive line itself (not shown).
struct DiffLine {
    char mark;
    std::string text;
};

bool isChange(char mark) {
    return mark == '-' || mark == '+' || mark == '\\';
}

// A table this large would take too much memory for the diff: the first difference is
// reported instead.
constexpr std::size_t kMostDiffCells = std::size_t(1) << 24;

// Groups the lines into hunks with three lines of context, as diff -u prints them.
std::string unifiedDiff(const std::vector<DiffLine> &lines, const std::string &expected_name,
                        const std::string &actual_name) {
    std::string out = "--- " + expected_name + "\n+++ " + actual_name + "\n";
    const std::size_t n = lines.size();
    std::vector<std::size_t> old_at(n + 1), new_at(n + 1); // line numbers before each entry
    std::size_t o = 1, w = 1;
    for (std::size_t i = 0; i < n; ++i) {
        old_at[i] = o;
        new_at[i] = w;
        const char mark = lines[i].mark;
        if (mark == ' ' || mark == '-' || mark == '<')
            ++o;
        if (mark == ' ' || mark == '+' || mark == '>')
            ++w;
    }
    old_at[n] = o;
    new_at[n] = w;
    const std::size_t context = 3;
    std::size_t i = 0;
    while (i < n) {
        while (i < n && !isChange(lines[i].mark))
            ++i;
        if (i == n)
            break;
        std::size_t start = i >= context ? i - context : 0;
        std::size_t end = i; // one past the last change of the hunk
        for (std::size_t j = i; j < n; ++j) {
            if (isChange(lines[j].mark))
                end = j + 1;
            else if (j - end >= 2 * context)
                break;
        }
        std::size_t stop = std::min(n, end + context);
        std::size_t old_count = old_at[stop] - old_at[start];
        std::size_t new_count = new_at[stop] - new_at[start];
        // diff -u numbers an empty side from the line before it.
        std::size_t old_first = old_count ? old_at[start] : old_at[start] - 1;
        std::size_t new_first = new_count ? new_at[start] : new_at[start] - 1;
        out += "@@ -" + std::to_string(old_first) + "," + std::to_string(old_count) + " +" +
               std::to_string(new_first) + "," + std::to_string(new_count) + " @@\n";
        for (std::size_t j = start; j < stop; ++j)
            if (lines[j].mark != '<')
                out += std::string(1, lines[j].mark == '>' ? ' ' : lines[j].mark) + lines[j].text +
                       "\n";
        i = stop;
    }
    return out;
}

} // namespace

bool ExpectedLine::matches(const std::string &line) const {
    switch (kind) {
    case Kind::Exact: return line == text;
    case Kind::Pattern: return std::regex_match(line, pattern);
    case Kind::AnyLine:
    case Kind::AnyLines: return true;
    }
    return false;
}

std::vector<std::string> splitLines(const std::string &text, bool &final_newline) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            final_newline = false;
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    final_newline = true;
    return lines;
}

bool parseExpectedOutput(const std::string &text, ExpectedOutput &expected, std::string &error) {
    expected = ExpectedOutput();
    const std::vector<std::string> lines = splitLines(text, expected.final_newline);
    ExpectedItem *block = nullptr; // the any-order block being read
    std::size_t block_start = 0;
    bool last_directive = false; // the line just read is a directive (not an escaped line)
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string &raw = lines[i];
        last_directive = isDirective(raw);
        const std::string where = std::to_string(i + 1) + ": ";
        ExpectedLine line;
        line.text = raw;
        if (isDirective(raw)) {
            const std::string body = directiveBody(raw);
            if (body.compare(0, 2, "##") == 0 && (body.size() == 2 || body[2] == ' ')) {
                line.text = body; // an escaped line that itself starts with "##"
                last_directive = false;
            } else if (body.compare(0, 3, "re ") == 0) {
                line.kind = ExpectedLine::Kind::Pattern;
                try {
                    line.pattern = std::regex(body.substr(3), std::regex::ECMAScript);
                } catch (const std::regex_error &e) {
                    error = where + "bad regular expression: " + e.what();
                    return false;
                }
            } else if (body == "any") {
                line.kind = ExpectedLine::Kind::AnyLine;
            } else if (body == "any lines") {
                if (block) {
                    error = where + "\"## any lines\" cannot stand in an any-order block";
                    return false;
                }
                line.kind = ExpectedLine::Kind::AnyLines;
            } else if (body == "any order") {
                if (block) {
                    error = where + "an any-order block inside another";
                    return false;
                }
                expected.items.push_back(ExpectedItem());
                block = &expected.items.back();
                block->any_order = true;
                block_start = i + 1;
                continue;
            } else if (body == "end") {
                if (!block) {
                    error = where + "\"## end\" without \"## any order\"";
                    return false;
                }
                if (block->lines.empty()) // an empty block would match nothing, silently
                    expected.items.pop_back();
                block = nullptr;
                continue;
            } else if (body == "skip" || body.compare(0, 5, "skip ") == 0) {
                if (i != 0) {
                    error = where + "\"## skip\" must be the first line";
                    return false;
                }
                expected.skip = true;
                expected.skip_reason = body.size() > 5 ? body.substr(5) : std::string();
                continue;
            } else {
                error = where + "unknown directive \"" + raw +
                        "\" (a line of output starting with \"## \" is written \"## " + raw + "\")";
                return false;
            }
        }
        if (block) {
            block->lines.push_back(std::move(line));
        } else {
            expected.items.push_back(ExpectedItem());
            expected.items.back().lines.push_back(std::move(line));
        }
    }
    // A newline after a last directive says nothing about the output's last line.
    expected.newline_free = last_directive;
    if (block) {
        error = std::to_string(block_start) + ": \"## any order\" without \"## end\"";
        return false;
    }
    return true;
}

bool matchExpectedOutput(const ExpectedOutput &expected, const std::string &actual_text,
                         const std::string &expected_name, const std::string &actual_name,
                         std::string &diff) {
    bool actual_newline = true;
    const std::vector<std::string> lines = splitLines(actual_text, actual_newline);
    const std::vector<Unit> units = unitsOf(expected);
    const std::size_t n = units.size(), m = lines.size();

    // Whether units i.. match lines j.., one row of units at a time from the end.
    std::vector<char> next(m + 1), row(m + 1);
    next[m] = 1; // no units left: only no lines left matches
    for (std::size_t i = n; i-- > 0;) {
        const Unit &u = units[i];
        for (std::size_t j = m + 1; j-- > 0;) {
            bool ok = false;
            if (u.kind == Unit::Kind::Star)
                ok = next[j] || (j < m && row[j + 1]);
            else if (u.kind == Unit::Kind::Line)
                ok = j < m && next[j + 1] && u.item->lines[0].matches(lines[j]);
            else
                ok = j + u.size() <= m && next[j + u.size()] && blockMatches(*u.item, lines, j);
            row[j] = ok;
        }
        std::swap(row, next);
    }
    const bool lines_match = next[0] != 0;
    if (lines_match && (expected.newline_free || actual_newline == expected.final_newline))
        return true;

    std::vector<DiffLine> shown;
    if (lines_match) { // only the newline at the end differs: the last line, both ways
        for (std::size_t j = 0; j + 1 < m; ++j)
            shown.push_back({' ', lines[j]});
        shown.push_back({'-', lines[m - 1]});
        if (!expected.final_newline)
            shown.push_back({'\\', " No newline at end of file"});
        shown.push_back({'+', lines[m - 1]});
        if (!actual_newline)
            shown.push_back({'\\', " No newline at end of file"});
        diff = unifiedDiff(shown, expected_name, actual_name);
        return false;
    }

    if ((n + 1) * (m + 1) > kMostDiffCells) {
        diff = "--- " + expected_name + "\n+++ " + actual_name +
               "\n(the outputs are too long for a diff: " + std::to_string(m) +
               " actual lines against " + std::to_string(n) + " expected)\n";
        return false;
    }
    // The cheapest edit from units i.. to lines j.., for the diff.
    const std::size_t width = m + 1;
    std::vector<std::uint32_t> cost((n + 1) * width);
    auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t & { return cost[i * width + j]; };
    for (std::size_t j = 0; j <= m; ++j)
        at(n, j) = static_cast<std::uint32_t>(m - j);
    for (std::size_t i = n; i-- > 0;) {
        const Unit &u = units[i];
        for (std::size_t j = m + 1; j-- > 0;) {
            std::uint32_t best;
            if (u.kind == Unit::Kind::Star) {
                best = at(i + 1, j);
                if (j < m)
                    best = std::min(best, at(i, j + 1));
            } else {
                best = static_cast<std::uint32_t>(u.size()) + at(i + 1, j);
                if (j < m)
                    best = std::min(best, 1 + at(i, j + 1));
                if (u.kind == Unit::Kind::Line && j < m && u.item->lines[0].matches(lines[j]))
                    best = std::min(best, at(i + 1, j + 1));
                if (u.kind == Unit::Kind::Block && j + u.size() <= m &&
                    at(i + 1, j + u.size()) < best && blockMatches(*u.item, lines, j))
                    best = at(i + 1, j + u.size());
            }
            at(i, j) = best;
        }
    }
    // Walks the cheapest path: a match first, then a removal, then an addition, so that
    // removed lines come before the lines added in their place.
    std::size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i == n) {
            shown.push_back({'+', lines[j++]});
            continue;
        }
        const Unit &u = units[i];
        const std::uint32_t here = at(i, j);
        if (u.kind == Unit::Kind::Star) {
            // As few lines as the cheapest path lets it take: the rest shows as it differs.
            if (at(i + 1, j) == here) {
                shown.push_back({'<', std::string()});
                ++i;
            } else {
                shown.push_back({'>', lines[j++]});
            }
            continue;
        }
        const std::size_t k = u.size();
        if (u.kind == Unit::Kind::Line && j < m && at(i + 1, j + 1) == here &&
            u.item->lines[0].matches(lines[j])) {
            shown.push_back({' ', lines[j++]});
            ++i;
        } else if (u.kind == Unit::Kind::Block && j + k <= m && at(i + 1, j + k) == here &&
                   blockMatches(*u.item, lines, j)) {
            shown.push_back({'<', std::string()}); // "## any order"
            for (std::size_t a = 0; a < k; ++a)
                shown.push_back({' ', lines[j++]});
            shown.push_back({'<', std::string()}); // "## end"
            ++i;
        } else if (at(i + 1, j) + k == here) {
            for (const std::string &text : shownLines(u))
                shown.push_back({'-', text});
            ++i;
        } else {
            shown.push_back({'+', lines[j++]});
        }
    }
    if (!actual_newline && !shown.empty())
        shown.push_back({'\\', " No newline at end of file"});
    diff = unifiedDiff(shown, expected_name, actual_name);
    return false;
}

std::string expectedTextOf(const std::string &actual) {
    bool final_newline = true;
    std::string text;
    for (const std::string &line : splitLines(actual, final_newline)) {
        if (isDirective(line))
            text += "## ";
        text += line;
        text += '\n';
    }
    if (!final_newline && !text.empty())
        text.pop_back();
    return text;
}

} // namespace maxhost_tool
