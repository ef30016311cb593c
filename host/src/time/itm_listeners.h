// Who hears of a transport's moves: ITM clocks and time objects place their events again when
// a transport starts, stops, seeks or changes its time signature.
#pragma once

#include "ext_itm.h"

namespace maxhost {

// shiftTicks is how far a seek moved the position (0 for a start, a stop or a new signature).
using TransportListener = void (*)(void *who, t_itm *transport, double shiftTicks);

void listenToTransports(void *who, TransportListener fn);
void stopListeningToTransports(void *who);

// Called by the transport after it changed, outside its lock, so a listener may ask it.
void tellTransportMoved(t_itm *transport, double shiftTicks);

// The first position at or after now + interval that lies on a multiple of quantum (both in
// ticks); now + interval itself when quantum is not positive. The rule and why: time_schedule.
double quantizedTicks(double now, double interval, double quantum);

} // namespace maxhost
