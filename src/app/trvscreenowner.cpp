/*
 * Finds an object's screen-owner interface by a run-time cast; null gives null.
 */
#include "trvscreenowner.h"

#include "tovapp.h"

TRVScreenOwner* TRVScreenOwner::Of(TOVApp* owner) { return dynamic_cast<TRVScreenOwner*>(owner); }
