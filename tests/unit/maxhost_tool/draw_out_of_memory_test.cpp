// --draw when memory runs out while the picture is made: reported as opening a patch reports
// it, with status 1, never an abort.
#include "draw/patch_svg.h"
#include "draw/patch_svg_command.h"
#include "patch/patch_file.h"

#include "replaced_operator_new.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace {

TEST(DrawOutOfMemory, EveryFailedAllocationWhileDrawingIsReported) {
    const std::string path = DRAW_TEST_PATCH;
    // The sweep covers the drawing, after the patch is read and before what was read is
    // freed. Reading and freeing are the patch reader's: its JSON values allocate even as
    // they are freed, and an allocation that fails there ends the program (the JSON library's
    // doing).
    long reading = 0, freeing = 0, total = 0;
    {
        std::ostringstream out, err; // a first run makes what is made once (static texts)
        ASSERT_EQ(maxhost_tool::drawPatchCommand(path, out, err), 0);
    }
    {
        auto patcher = std::make_unique<maxhost_tool::Patcher>();
        maxhost_tool::PatchProblems problems;
        const long before = replaced_new::AllocationCount();
        ASSERT_TRUE(maxhost_tool::readPatchFile(path, *patcher, problems));
        reading = replaced_new::AllocationCount() - before;
        const long beforeFreeing = replaced_new::AllocationCount();
        patcher.reset();
        freeing = replaced_new::AllocationCount() - beforeFreeing;
        std::ostringstream out, err;
        const long beforeAll = replaced_new::AllocationCount();
        ASSERT_EQ(maxhost_tool::drawPatchCommand(path, out, err), 0);
        total = replaced_new::AllocationCount() - beforeAll;
    }
    const long drawing = total - reading - freeing;
    ASSERT_GT(drawing, 10);
    long failures = 0;
    for (long n = reading + 1; n <= reading + drawing; ++n) {
        std::ostringstream out, err;
        replaced_new::FailAt(n);
        const int status = maxhost_tool::drawPatchCommand(path, out, err);
        const bool failed = replaced_new::StopFailing();
        ASSERT_TRUE(failed) << "allocation " << n;
        ++failures;
        EXPECT_EQ(status, 1) << "allocation " << n;
        // The error stream may itself be out of memory; what reached it says so. A picture
        // stream that could not grow is a picture that could not be written.
        const std::string errors = err.str();
        if (!errors.empty()) {
            EXPECT_TRUE(errors == "maxhost: " + path + ": out of memory\n" ||
                        errors == "maxhost: " + path + ": cannot write the picture\n")
                << "allocation " << n << ": " << errors;
        }
    }
    EXPECT_EQ(failures, drawing);
}

} // namespace
