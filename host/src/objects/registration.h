// What registration.cpp, the registry of named objects and their clients, tells the rest of
// the host.
#pragma once

namespace maxhost {

// Takes a freed object out of the registry: its clients hear "free", it is detached from
// whatever it listened to.
void forgetRegistrations(void *x);

// Whether any client is attached to x, so that object_notify would reach someone.
bool hasClients(const void *x);

} // namespace maxhost
