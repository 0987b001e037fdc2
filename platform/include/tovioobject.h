#pragma once
#include "tovobject.h"
#include "tovplatform.h"
#include "tovstring.h"

// Base of every object that lives in a file: fonts, ini files, packages, raw images.
// Virtual slots after the object base, in order: SaveToFile, LoadFmFile.
// Paths are the module's: backslashes and slashes both separate folders; names are
// taken exactly as given (no case folding).
class TOV_API TOVIoObject : public TOVObject {
public:
    TOVIoObject() = default;
    ~TOVIoObject() override = default;

    // 0 when written; -1 when the object cannot be saved or the write failed.
    virtual int SaveToFile(const TOVString& path);
    // 0 when loaded; nonzero when the file is missing, unreadable or malformed (the
    // object is then left empty). Every length in the file is checked here, once.
    virtual int LoadFmFile(const TOVString& path);
};
