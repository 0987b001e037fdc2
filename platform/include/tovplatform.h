#pragma once

// Marks the platform libraries' own interface: visible to the module that links them.
#define TOV_API __attribute__((visibility("default")))
