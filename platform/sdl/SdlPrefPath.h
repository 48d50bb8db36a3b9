#pragma once
// The folder SDL gives an app for its player's files: on a phone the app's own internal storage,
// on the desktop a folder under the user's data home. The app uses it where the system decides
// (Android); the desktop keeps its XDG location.

#include <string>

namespace wb {

// "" when SDL cannot give one (the reason is logged).
std::string SdlPrefPath(const char* organisation, const char* app);

}  // namespace wb
