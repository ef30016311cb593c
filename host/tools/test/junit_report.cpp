// Writing the JUnit XML report: one testsuite, one testcase per script.
#include "test/junit_report.h"

#include <cstdio>

namespace maxhost_tool {

namespace {

// The length of the valid UTF-8 sequence at text[i], or 0.
std::size_t utf8Length(const std::string &text, std::size_t i) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
    // tests.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t length;
    unsigned int code;
    // The lead byte gives the length and the top bits of the code. 0xC0 and 0xC1 could only begin
    // overlong forms, and bytes above 0xF4 would exceed 0x10FFFF.
    if (c < 0x80)
        return 1;
    else if (c >= 0xC2 && c <= 0xDF)
        length = 2, code = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF)
        length = 3, code = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4)
        length = 4, code = c & 0x07;
    else
        return 0;
    // A sequence cut off by the end of the text is invalid; this check also keeps the loop within
    // the string.
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: 0xC3 0xA9 starts as 3 and becomes 3 * 64 + 0x29 =
        // 0xE9.
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and the two non-characters XML refuses.
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF)
        return 0;
    return length;
}

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", s);
    return text;
}

} // namespace

// Walks the text one UTF-8 sequence at a time, so the result is valid UTF-8 whatever bytes a test
// printed, and can stand in both attributes and element content.
std::string xmlText(const std::string &text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const std::size_t length = utf8Length(text, i);
        // XML 1.0 forbids these control characters even as character references, so they are
        // replaced, not escaped.
        if (length == 0 || (length == 1 && static_cast<unsigned char>(c) < 0x20 && c != '\t' &&
                            c != '\n' && c != '\r')) {
            out += "\xEF\xBF\xBD";
            // After an invalid byte only that byte is skipped, so 0xC3 followed by "(" gives one
            // replacement character and keeps the "(".
            i += length ? length : 1;
            continue;
        }
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else if (c == '\'')
            out += "&apos;";
        else if (c == '\r')
            out += "&#13;"; // kept: a parser would turn a bare one into a newline
        else
            out.append(text, i, length);
        i += length;
    }
    return out;
}

std::string junitReport(const std::vector<TestResult> &results) {
    std::size_t failures = 0, skipped = 0;
    double total = 0;
    // The totals need a pass of their own because they are written in the opening tags, ahead of
    // the test cases. A comparison adds 1 when true and 0 when false.
    for (const TestResult &r : results) {
        failures += r.verdict == TestResult::Verdict::Failed;
        skipped += r.verdict == TestResult::Verdict::Skipped;
        total += r.seconds;
    }
    // The report has a single suite, so the same attributes serve both the outer and the inner
    // element.
    const std::string counts = "tests=\"" + std::to_string(results.size()) + "\" failures=\"" +
                               std::to_string(failures) + "\" errors=\"0\" skipped=\"" +
                               std::to_string(skipped) + "\" time=\"" + seconds(total) + "\"";
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml += "<testsuites " + counts + ">\n";
    xml += "  <testsuite name=\"maxhost test\" " + counts + ">\n";
    for (const TestResult &r : results) {
        xml += "    <testcase name=\"" + xmlText(r.name) + "\" classname=\"" + xmlText(r.folder) +
               "\" time=\"" + seconds(r.seconds) + "\"";
        if (r.verdict == TestResult::Verdict::Passed) {
            xml += "/>\n";
            continue;
        }
        xml += ">\n";
        // Passed results have already been handled, so whatever is not Skipped here is written as
        // a failure, with the summary as its message and the details as its body.
        if (r.verdict == TestResult::Verdict::Skipped)
            xml += "      <skipped message=\"" + xmlText(r.summary) + "\"/>\n";
        else
            xml += "      <failure message=\"" + xmlText(r.summary) + "\" type=\"mismatch\">" +
                   xmlText(r.details) + "</failure>\n";
        xml += "    </testcase>\n";
    }
    xml += "  </testsuite>\n</testsuites>\n";
    return xml;
}

} // namespace maxhost_tool
