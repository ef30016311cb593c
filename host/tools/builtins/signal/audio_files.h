// The maxhost command's stand-in for an audio device: what every dac~ gives, summed per
// channel, goes into the --audio-out file vector by vector, and adc~ objects read the
// --audio-in file (or silence) as if it came from an input.
#ifndef MAXHOST_TOOL_BUILTINS_SIGNAL_AUDIO_FILES_H
#define MAXHOST_TOOL_BUILTINS_SIGNAL_AUDIO_FILES_H

#include <string>

namespace maxhost_tool {

// --audio-out FILE: checks now that FILE can be written (leaving an empty file of 2 channels
// there until audio runs); from the first vector of audio on, the file holds every vector
// computed while audio is on, with as many channels as the highest dac~ channel compiled by
// then. Answers false with error set when the file cannot be made.
bool setAudioOutputFile(const std::string &path, std::string &error);

// --audio-in FILE: reads the whole file now; adc~ channel N plays its channel N from its first
// frame on, one vector of audio after another, then silence. False with error set when it
// cannot be read.
bool setAudioInputFile(const std::string &path, std::string &error);

// Finishes the --audio-out file (its header gets its length), at the end of maxhost. False
// when the file could not be written in full at some point (said on the console then).
bool finishAudioFiles();

// For dac~: whether anything is written (without --audio-out a dac~ adds no perform routine).
bool audioOutputWanted();
// Called from dsp64: makes room for channels 1..highest of vectors of up to vectorsize
// samples. False when memory runs out (said on the console).
bool reserveAudioOutput(long highest, long vectorsize);
// The vector a dac~ adds channel `channel` (1-based) into during a vector; null for a channel
// that has no room (not reserved, or beyond the file's channels).
double *audioOutputChannel(long channel);

// The channels of the --audio-out file once audio has begun it; 0 before, and without it.
long audioOutputFileChannels();

// For adc~: writes `frames` samples of input channel `channel` (1-based) of the current
// vector into out, silence where the input has none.
void readAudioInput(long channel, double *out, long frames);

} // namespace maxhost_tool

#endif
