// What console.cpp tells the rooms above it: a listener told the text of every error line, so
// that objects subscribed to errors (objects/error_subscribers.cpp) hear of them.
#pragma once

namespace maxhost {

using ErrorListener = void (*)(const char *text);

// One listener; NULL removes it. It is called on the thread that posted the error.
void setErrorListener(ErrorListener fn);

} // namespace maxhost
