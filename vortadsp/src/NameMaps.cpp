/*
 * Defines two static maps, which start out empty at load time.
 */
#include "vortadsp/Colormap.h"
#include "vortadsp/UnitTest.h"

namespace vortadsp {

std::map<String, Colormap::Type> Colormap::colormapTypeMap;
std::map<UnitTest::Results, String> UnitTest::testResultMap;

} // namespace vortadsp
