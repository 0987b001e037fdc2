#pragma once
#include "tovplatform.h"

// Fixed-point sine: 65536 stands for 1, and 512 steps make a full turn, so 128 is a
// quarter turn. tovQSin(0) = 0 and tovQSin(128) = 65536 exactly; any angle is taken
// modulo 512, negative ones too.
TOV_API int tovQSin(int angle);
