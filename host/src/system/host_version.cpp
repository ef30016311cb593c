// Which version of the platform the host answers to.
#include "ext.h"

extern "C" {

// The headers the host is written to are the platform's 8.6 interface; in the binary-coded
// decimal form the platform uses (2.1.4 is 0x214) that is 0x860. Bit 14 (a standalone) is not
// set: the host is no standalone application.
short maxversion(void) {
    return 0x860;
}

} // extern "C"
