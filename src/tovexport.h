#pragma once

// The module's boundary: this macro, the version script tarvelo.map, and the exported
// entry and debug functions (tarvelo.cpp, tovxdebug.cpp) are all it shows its host.
// Marks what the module exports to its host; the build hides everything else.
#define TOV_EXPORT __attribute__((visibility("default")))
// Keeps a member of an exported class out of the export list (private helpers).
#define TOV_HIDDEN __attribute__((visibility("hidden")))
