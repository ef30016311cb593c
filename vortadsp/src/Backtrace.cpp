#include "vortadsp/Backtrace.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Platform.h"
#include "vortadsp/Demangling.h"

namespace vortadsp {

namespace {

constexpr unsigned int kCallerDepth = 4;
constexpr std::size_t kSpareFrames = 4;
constexpr unsigned long kCallerFrame = 3; // GetStack, GetCallerFunctionName, the asker, its caller

// "module(symbol+0x1a) [0xaddress]", "module(+0x1a) [0xaddress]", "module() [0xaddress]":
// answers true and the symbol (possibly empty) when the line has that shape.
bool ReadParenthesisedSymbol(const String &frameLine, String &symbol) {
    const long close = frameLine.IndexOfLastOccurence(") [", false);
    if (close < 0) {
        return false;
    }
    const String beforeClose = frameLine.SubString(0, static_cast<unsigned long>(close));
    const long open = beforeClose.IndexOfLastOccurence('(', false);
    if (open < 0) {
        return false;
    }
    String inside = beforeClose.SubString(static_cast<unsigned long>(open) + 1);
    // The offset is signed: "+0x1a" or, rarely, "-0x1a".
    const long plus = inside.IndexOfLastOccurence('+', false);
    const long minus = inside.IndexOfLastOccurence('-', false);
    const long sign = plus > minus ? plus : minus;
    if (sign >= 0) {
        inside = inside.SubString(0, static_cast<unsigned long>(sign));
    }
    symbol = inside;
    return true;
}

// "3   module   0x00000001000a1b2c symbol + 26": the last word before the last "+".
String ReadSpacedSymbol(const String &frameLine) {
    String beforeOffset = frameLine.UpToLastOccurrenceOf("+", false, false);
    beforeOffset.RemoveLeadingAndTrailingSpaces();
    if (beforeOffset.IndexOfLastOccurence(' ', false) < 0) {
        return beforeOffset;
    }
    String word = beforeOffset.FromLastOccurrenceOf(" ", false, false);
    word.RemoveLeadingAndTrailingSpaces();
    return word;
}

} // namespace

String Backtrace::GetFunctionNameOfFrame(const String &frameLine) {
    String symbol;
    if (!ReadParenthesisedSymbol(frameLine, symbol)) {
        symbol = ReadSpacedSymbol(frameLine);
    }
    if (symbol == "main") {
        return symbol;
    }
    return Demangling::Demangle(symbol);
}

// Never inlined: frame 0 of the names must be this function.
__attribute__((noinline)) void Backtrace::GetStack(StringArray &names, unsigned int depth) {
    // Some runtimes put frames of their own above ours (the address sanitizer's
    // stand-in for backtrace does), so a few more are captured and the stack is
    // taken from this function's frame: the one just above the frame that
    // returns into our caller.
    const std::size_t wanted = static_cast<std::size_t>(depth) + 1;
    std::vector<void *> addresses(wanted + kSpareFrames);
    const int captured =
        platform::CaptureFrames(addresses.data(), static_cast<int>(addresses.size()));
    void *const returnAddress = __builtin_extract_return_addr(__builtin_return_address(0));
    int first = 0;
    for (int i = 1; i < captured; ++i) {
        if (addresses[static_cast<std::size_t>(i)] == returnAddress) {
            first = i - 1;
            break;
        }
    }
    const int count = std::min(captured - first, static_cast<int>(wanted));
    if (count <= 0) {
        names.Resize(0);
        return;
    }

    const std::vector<std::string> lines =
        platform::DescribeFrames(addresses.data() + first, count);
    if (lines.size() != static_cast<std::size_t>(count)) {
        names.Resize(0);
        return;
    }

    // The outermost captured frame is dropped.
    const unsigned long kept = static_cast<unsigned long>(count) - 1;
    names.Resize(kept);
    for (unsigned long i = 0; i < kept; ++i) {
        names[i] = GetFunctionNameOfFrame(String(lines[i].c_str()));
    }
}

__attribute__((noinline)) String Backtrace::GetCallerFunctionName() {
    StringArray names;
    GetStack(names, kCallerDepth);
    if (names.Size() < kCallerDepth) {
        return String();
    }
    return names[kCallerFrame];
}

} // namespace vortadsp
