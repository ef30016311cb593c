/*
 * Host interface: the audio interface under its other header name; everything is in z_dsp.h.
 */
#include "z_dsp.h"
