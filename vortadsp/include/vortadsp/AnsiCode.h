#pragma once

#include "vortadsp/String.h"

namespace vortadsp {

/// ECMA-48 sequences that colour and format terminal output. Each unit
/// including this header has its own copy, made when the program loads.
namespace AnsiCode {

const String ForegroundBlack("\x1b[30m");
const String ForegroundRed("\x1b[31m");
const String ForegroundGreen("\x1b[32m");
const String ForegroundYellow("\x1b[33m");
const String ForegroundBlue("\x1b[34m");
const String ForegroundMagenta("\x1b[35m");
const String ForegroundCyan("\x1b[36m");
const String ForegroundWhite("\x1b[37m");

const String BackgroundBlack("\x1b[40m");
const String BackgroundRed("\x1b[41m");
const String BackgroundGreen("\x1b[42m");
const String BackgroundYellow("\x1b[43m");
const String BackgroundBlue("\x1b[44m");
const String BackgroundMagenta("\x1b[45m");
const String BackgroundCyan("\x1b[46m");
const String BackgroundWhite("\x1b[47m");

const String TextNormal("\x1b[0m");
const String TextBold("\x1b[1m");
const String TextUnder("\x1b[4m");
const String TextBlink("\x1b[5m");
const String TextReverse("\x1b[7m");
const String Reset("\x1b[0m");
// Moves to the start of the previous line and clears to the end of the screen.
const String ClearLine("\n\x1b[F\x1b[J");

} // namespace AnsiCode

} // namespace vortadsp
