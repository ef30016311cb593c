#pragma once

#include <map>

#include "vortadsp/String.h"

namespace vortadsp {

namespace UnitTest {

/// Outcomes of the signal library's self-tests, which are not part of this library.
enum class Results {};

/// Outcomes to their names; empty.
extern std::map<Results, String> testResultMap;

} // namespace UnitTest

} // namespace vortadsp
