#pragma once
// The window's choices that differ by platform, in this one place.

namespace parlex {

// Windows: the manual opens in the program's own help window, the same on every machine
// whatever program (if any) the desktop gives .htm files. Elsewhere the desktop's program for
// HTML files shows it, and the own window only where the desktop has none.
#ifdef _WIN32
inline constexpr bool kManualInOwnWindow = true;
#else
inline constexpr bool kManualInOwnWindow = false;
#endif

}  // namespace parlex
