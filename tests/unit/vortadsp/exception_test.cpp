/*
 * Checks that building a library exception writes its report to standard error at once, and that
 * console printing uses the same entry prefix. The capturing tests open a StderrCapture before the
 * call under test and compare its whole text, so a missing or additional entry fails them. The
 * last constructor flag ends the process after the report, which is why that path runs in death
 * tests instead.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "stderr_capture.h"
#include "vortadsp/ApiInfos.h"
#include "vortadsp/ConsoleLog.h"
#include "vortadsp/Exception.h"
#include "vortadsp/String.h"

using vortadsp::String;

// With a location, just the part after the last "/" is reported: "lib/src/../text/Unit" becomes
// "Unit". An empty path leaves two blanks before "at". The message itself, as what() gives it, has
// no location in either form.
TEST(vortadspException, ReportTextReadBackFromStandardError) {
    const struct {
        const char *name;
        const char *sourceFile;
        unsigned long line;
        bool withLocation;
        const char *report;
    } cases[] = {
        {"with location", "/p/q/unit", 12, true,
         "Exception occured in : unit at line 12 : \n  x\n\n"},
        {"without location", "/p/q/unit", 12, false, "Exception occured : x\n\n"},
        {"empty source path", "", 0, true, "Exception occured in :  at line 0 : \n  x\n\n"},
        {"relative source path", "lib/src/../text/Unit", 7, true,
         "Exception occured in : Unit at line 7 : \n  x\n\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Has to exist before the exception, because the constructor does the reporting; a new one
        // per case keeps the entries apart.
        StderrCapture capture;
        const vortadsp::Exception exception(String("x"), c.sourceFile, c.line, c.withLocation,
                                            false);
        EXPECT_EQ(capture.Text(), LogEntryPrefix() + c.report);
        EXPECT_STREQ(exception.what(), "x");
    }
}

TEST(vortadspException, BuiltFromStandardFailureTakesItsText) {
    StderrCapture capture;
    const std::runtime_error cause("disk on fire");
    const vortadsp::Exception exception(cause, "/a/b", 3, false, false);
    EXPECT_STREQ(exception.what(), "disk on fire");
    EXPECT_EQ(capture.Text(), LogEntryPrefix() + "Exception occured : disk on fire\n\n");
}

TEST(vortadspException, ReportedOnceWhenConstructedNotWhenThrownOrCopied) {
    StderrCapture capture;
    try {
        throw vortadsp::Exception(String("once"), "", 0, false, false);
    } catch (const vortadsp::Exception &caught) {
        // A copy made while the first exception is still alive must keep the text without adding a
        // second entry.
        const vortadsp::Exception copy(caught);
        EXPECT_STREQ(copy.what(), "once");
    }
    EXPECT_EQ(capture.Text(), LogEntryPrefix() + "Exception occured : once\n\n");
}

TEST(vortadspException, UnknownExceptionMessage) {
    StderrCapture capture;
    const vortadsp::UnknownException exception("/src/vector", 938, true, false);
    EXPECT_STREQ(exception.what(), "unknown exception");
    EXPECT_EQ(capture.Text(),
              LogEntryPrefix() +
                  "Exception occured in : vector at line 938 : \n  unknown exception\n\n");
}

TEST(vortadspExceptionDeathTest, ExitAfterReportEndsWithStatusOne) {
    // This style starts the test program anew for the child process instead of continuing from a
    // plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The constructor itself must exit, so nothing is thrown here. The pattern is matched against
    // the child's standard error.
    EXPECT_EXIT(vortadsp::Exception(String("fatal"), "/p/q/unit", 5, false, true),
                ::testing::ExitedWithCode(1), "vortadsp\\[[0-9]+\\]: Exception occured : fatal");
    EXPECT_EXIT(vortadsp::UnknownException("/p/q/unit", 6, true, true),
                ::testing::ExitedWithCode(1),
                "Exception occured in : unit at line 6 : \n  unknown exception");
}

TEST(vortadspConsoleLog, OneEntryPerPrint) {
    StderrCapture capture;
    vortadsp::ConsoleLog::Print(String("first line"));
    std::ostringstream stream;
    stream << "two\nlines\n";
    vortadsp::ConsoleLog::Print(stream);
    // The first text gets a line break added, the second keeps its own without another. A line
    // break inside a text starts no new prefix.
    EXPECT_EQ(capture.Text(),
              LogEntryPrefix() + "first line\n" + LogEntryPrefix() + "two\nlines\n");
}

TEST(vortadspApiInfos, FloatingPointPrecision) {
    EXPECT_EQ(vortadsp::ApiInfos::GetFloatingPointPrecision(), 64);
}
