/*
 * Gives the module's host its application object, made by TRVApp.
 */
#include "tarvelo.h"

#include "trvapp.h"

extern "C" TOVApp* CreateTOVApp() { return TRVApp::Create(); }
