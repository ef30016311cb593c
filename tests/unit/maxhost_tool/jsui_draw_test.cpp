// --draw on a patch with a jsui box: the box shows the picture its script paints, an image
// embedded as PNG, where a jsui whose script is not there is drawn as any other box.
#include "draw/patch_svg_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string drawn(const std::string &path, int &status) {
    std::ostringstream out, err;
    status = maxhost_tool::drawPatchCommand(path, out, err);
    return out.str();
}

TEST(JsuiDraw, TheBoxShowsWhatItsScriptPaints) {
    int status = 0;
    const std::string svg = drawn(JSUI_HELP_PATCH, status);
    EXPECT_EQ(status, 0);
    const std::size_t image = svg.find("<image x=\"15\" y=\"40\" width=\"20\" height=\"64\"");
    ASSERT_NE(image, std::string::npos) << svg;
    EXPECT_NE(svg.find("href=\"data:image/png;base64,iVBORw0KGgo", image), std::string::npos);
}

TEST(JsuiDraw, ItsFileMayBeAmongTheSavedObjectAttributes) {
    int status = 0;
    const std::string svg = drawn(JSUI_BUTTON_PATCH, status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(svg.find("<image x=\"20\" y=\"20\" width=\"40\" height=\"40\""), std::string::npos)
        << svg;
}

TEST(JsuiDraw, AJsuiWithoutItsScriptIsDrawnAsABox) {
    char name[] = "/tmp/jsui-draw-XXXXXX.maxpat";
    const int fd = mkstemps(name, 7);
    ASSERT_GE(fd, 0);
    std::ofstream(name) << R"({"patcher": {"boxes": [{"box": {"id": "obj-1", "maxclass": "jsui",
        "filename": "not_there.js", "patching_rect": [10, 10, 40, 40]}}], "lines": []}})";
    int status = 0;
    const std::string svg = drawn(name, status);
    std::remove(name);
    EXPECT_EQ(svg.find("<image"), std::string::npos);
    EXPECT_NE(svg.find("id=\"obj-1\""), std::string::npos);
}

} // namespace
