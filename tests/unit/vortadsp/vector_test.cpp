/*
 * Checks that the vector helpers keep their contents in order and turn failures into library
 * exceptions with one log entry each. Reserving and resizing take the caller's name and put it
 * into the message, whereas PushBack reports a source location instead. Failures come from
 * impossible sizes or from Thrower, an element whose constructors throw on demand. RaisedAndLogged
 * switches that failure on just around the operation, so test data can be built normally before
 * it. After a failure the size or contents must be as before.
 */
#include <gtest/gtest.h>

#include <climits>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "stderr_capture.h"
#include "vortadsp/String.h"
#include "vortadsp/StringArray.h"
#include "vortadsp/Vector.h"

// Callers the helpers have to name; each passes its name as the library's callers do.
void ReserveForTest(std::vector<long> &array, unsigned long capacity) {
    vortadsp::ReserveVector<long>(
        array, capacity,
        "ReserveForTest(std::vector<long, std::allocator<long> >&, unsigned long)");
}

void ResizeForTest(std::vector<vortadsp::String> &array, unsigned long size) {
    vortadsp::ResizeVector<vortadsp::String>(
        array, size,
        "ResizeForTest(std::vector<vortadsp::String, std::allocator<vortadsp::String> >&, unsigned long)");
}

namespace {

bool EndsWith(const std::string &text, const std::string &end) {
    // The size test comes first, because the unsigned subtraction would wrap around for a text
    // shorter than the ending.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Moves on by one character after each match, so overlapping matches count too: "aa" occurs twice
// in "aaa".
std::size_t Occurrences(const std::string &text, const std::string &token) {
    std::size_t count = 0;
    for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at + 1)) {
        ++count;
    }
    return count;
}

} // namespace

TEST(vortadspVector, PushBackKeepsOrderWhileGrowing) {
    vortadsp::Vector<long> array;
    array.PushBack(7);
    ASSERT_EQ(array.size(), 1u);
    EXPECT_EQ(array[0], 7);

    // Asks for the spare capacity to be given up, so that the following insertions are likely to
    // start with a reallocation; the standard allows the request to be ignored.
    array.shrink_to_fit();
    for (long value = 0; value < 100; ++value) {
        array.PushBack(value);
    }
    ASSERT_EQ(array.size(), 101u);
    EXPECT_EQ(array[0], 7);
    for (long value = 0; value < 100; ++value) {
        // The offset of one skips the 7 inserted before the loop.
        EXPECT_EQ(array[static_cast<std::size_t>(value) + 1], value);
    }
}

TEST(vortadspVector, ReserveWithinCapacityChangesAndReportsNothing) {
    std::vector<long> array{1, 2, 3};
    // Raises the capacity to at least 16 before capturing starts, so the requests for 4 and 0
    // below are already met and must leave it alone.
    vortadsp::ReserveVector<long>(array, 16, "test");
    const auto capacity = array.capacity();
    ASSERT_GE(capacity, 16u);

    StderrCapture capture;
    vortadsp::ReserveVector<long>(array, 4, "test");
    vortadsp::ReserveVector<long>(array, 0, "test");
    EXPECT_EQ(capture.Text(), "");
    EXPECT_EQ(array.capacity(), capacity);
    EXPECT_EQ(array, (std::vector<long>{1, 2, 3}));
}

TEST(vortadspVector, ReserveBeyondMaximumRaisesWithCallerName) {
    std::vector<long> array{1, 2, 3};
    const std::string caller =
        "ReserveForTest(std::vector<long, std::allocator<long> >&, unsigned long)";

    StderrCapture capture;
    std::string message;
    try {
        // ULONG_MAX elements exceed max_size(), so the standard vector throws length_error without
        // trying to allocate.
        ReserveForTest(array, ULONG_MAX);
        ADD_FAILURE() << "no exception";
    } catch (const vortadsp::Exception &raised) {
        message = raised.what();
    }
    const std::string log = capture.Text();

    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The text between prefix and ending comes from the standard library and differs between
    // implementations, hence no full comparison.
    EXPECT_EQ(message.rfind("exception ", 0), 0u) << message;
    EXPECT_TRUE(EndsWith(message, " occured in " + caller)) << message;
    EXPECT_EQ(log, LogEntryPrefix() + "Exception occured : " + message + "\n\n");
    EXPECT_EQ(Occurrences(log, "Exception occured"), 1u);
    EXPECT_EQ(array, (std::vector<long>{1, 2, 3})) << "unchanged after the failure";
}

TEST(vortadspVector, ResizeStringList) {
    const std::vector<vortadsp::String> three{"a", "b", "c"};
    const struct {
        unsigned long size;
        std::vector<std::string> expected;
    } cases[] = {
        {1, {"a"}},
        {5, {"a", "b", "c", "", ""}},
        {3, {"a", "b", "c"}},
        {0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        // Each row starts from a fresh copy of the three texts, so shrinking in one row can't
        // affect the next.
        std::vector<vortadsp::String> array(three);
        ResizeForTest(array, c.size);
        std::vector<std::string> texts;
        for (const auto &text : array) {
            texts.push_back(text.Str());
        }
        EXPECT_EQ(texts, c.expected);
    }
}

TEST(vortadspVector, ResizeBeyondMaximumNamesItsCaller) {
    std::vector<vortadsp::String> array(2);
    StderrCapture capture;
    try {
        ResizeForTest(array, ULONG_MAX);
        ADD_FAILURE() << "no exception";
    } catch (const vortadsp::Exception &raised) {
        const std::string message = raised.what();
        EXPECT_EQ(message.rfind("exception ", 0), 0u) << message;
        EXPECT_TRUE(EndsWith(
            message,
            " occured in ResizeForTest(std::vector<vortadsp::String, std::allocator<vortadsp::String> >&, "
            "unsigned long)"))
            << message;
    }
    EXPECT_EQ(array.size(), 2u);
    EXPECT_EQ(Occurrences(capture.Text(), "Exception occured : "), 1u);
}

// No name is passed in here: StringArray::Resize has to supply its own signature to the helper.
TEST(vortadspVector, StringArrayResizeIsNamedAsTheCaller) {
    vortadsp::StringArray array;
    StderrCapture capture;
    try {
        array.Resize(ULONG_MAX);
        ADD_FAILURE() << "no exception";
    } catch (const vortadsp::Exception &raised) {
        EXPECT_TRUE(
            EndsWith(raised.what(), " occured in vortadsp::StringArray::Resize(unsigned long)"))
            << raised.what();
    }
    EXPECT_EQ(array.Size(), 0u);
    capture.Text();
}

// An element whose construction fails in a chosen way, to reach each branch of
// the helpers' failure translation.
struct Thrower {
    enum class Failure { None, OutOfMemory, Standard, Other, Library };
    // Shared by all elements, because a vector offers no way to hand a failure to the constructors
    // it calls. It must be None whenever elements are built as test data.
    static Failure failure;

    Thrower() { Fail(); }
    Thrower(const Thrower &) { Fail(); }
    Thrower &operator=(const Thrower &) = default;

    static void Fail() {
        switch (failure) {
        case Failure::None: return;
        case Failure::OutOfMemory: throw std::bad_alloc();
        case Failure::Standard: throw std::runtime_error("boom");
        // Not derived from std::exception, so only a catch-all handler can take it.
        case Failure::Other: throw 42;
        case Failure::Library:
            // This exception writes its own report while being constructed; a helper that wrapped
            // it again would add a second entry.
            throw vortadsp::Exception(vortadsp::String("inner"), "", 0, false, false);
        }
    }
};
Thrower::Failure Thrower::failure = Thrower::Failure::None;

void ResizeThrowersForTest(std::vector<Thrower> &array, unsigned long size) {
    vortadsp::ResizeVector<Thrower>(
        array, size,
        "ResizeThrowersForTest(std::vector<Thrower, std::allocator<Thrower> >&, unsigned long)");
}

namespace {

struct TranslationCase {
    Thrower::Failure failure;
    std::string message;
    std::string report; // after the log's own prefix
};

// Runs `operation` with the element failing as the case says; answers the
// raised exception's message and what the log received.
template <typename Operation>
std::pair<std::string, std::string> RaisedAndLogged(Thrower::Failure failure, Operation operation) {
    // Stays in place if the operation returns normally, so the comparison with the expected
    // message then fails readably.
    std::string message = "(nothing raised)";
    StderrCapture capture;
    Thrower::failure = failure;
    try {
        operation();
    } catch (const vortadsp::Exception &raised) {
        message = raised.what();
    }
    // Reset before returning, so the elements of the next case can be constructed.
    Thrower::failure = Thrower::Failure::None;
    return {message, capture.Text()};
}

} // namespace

TEST(vortadspVector, PushBackTranslatesEveryFailure) {
    // The line numbers in the table are part of the expected log text; each of the three
    // translated failures has its own, and the library's exception keeps its report without
    // location.
    const std::string at = "Exception occured in : VortaDspVectorImplementation at line ";
    const TranslationCase cases[] = {
        {Thrower::Failure::OutOfMemory, "out of memory occured",
         at + "928 : \n  out of memory occured\n\n"},
        {Thrower::Failure::Standard, "exception boom occured",
         at + "934 : \n  exception boom occured\n\n"},
        {Thrower::Failure::Other, "unknown exception", at + "938 : \n  unknown exception\n\n"},
        {Thrower::Failure::Library, "inner",
         "Exception occured : inner\n\n"}, // passed on, reported once
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        // Both the array and the element are built while failure is None; only the copy inside
        // PushBack throws.
        vortadsp::Vector<Thrower> array(2);
        const Thrower element;
        const auto [message, log] = RaisedAndLogged(c.failure, [&] { array.PushBack(element); });
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(log, LogEntryPrefix() + c.report);
        EXPECT_EQ(array.size(), 2u) << "unchanged after the failure";
    }
}

// Growing from 2 to 5 default-constructs new elements, and the first one already throws. For
// "boom" the message becomes "exception boom occured in " plus the caller, while a library
// exception passes through as "inner" with no caller added.
TEST(vortadspVector, ResizeTranslatesEveryFailureWithCallerName) {
    const std::string caller =
        "ResizeThrowersForTest(std::vector<Thrower, std::allocator<Thrower> >&, unsigned long)";
    const struct {
        Thrower::Failure failure;
        std::string message; // reported without location
    } cases[] = {
        {Thrower::Failure::OutOfMemory, "out of memory occured in " + caller},
        {Thrower::Failure::Standard, "exception boom occured in " + caller},
        {Thrower::Failure::Other, "unknown exception occured in " + caller},
        {Thrower::Failure::Library, "inner"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<Thrower> array(2);
        const auto [message, log] =
            RaisedAndLogged(c.failure, [&] { ResizeThrowersForTest(array, 5); });
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(log, LogEntryPrefix() + "Exception occured : " + c.message + "\n\n");
        EXPECT_EQ(array.size(), 2u) << "unchanged after the failure";
    }
}
