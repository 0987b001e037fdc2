#pragma once
#include "tovstring.h"
#include "tovtarray.h"

// The module's list of texts.
class TOVStrings : public TOVTArray<TOVString> {
public:
    using TOVTArray<TOVString>::Add;
    int Add(const TOVString& value) { return AddValue(value); }
};
