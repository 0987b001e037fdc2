#pragma once

// Marks what the module exports to its host; the build hides everything else.
#define TOV_EXPORT __attribute__((visibility("default")))
// Keeps a member of an exported class out of the export list (private helpers).
#define TOV_HIDDEN __attribute__((visibility("hidden")))
