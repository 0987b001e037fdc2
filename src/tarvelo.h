#pragma once

#include "tovapp.h"
#include "tovexport.h"

// The module's entry: the application object, or 0.
extern "C" TOV_EXPORT TOVApp* CreateTOVApp();
