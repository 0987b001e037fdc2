#include "tovioobject.h"

// A plain object has nothing to keep in a file.
int TOVIoObject::SaveToFile(const TOVString& path)
{
    (void)path;
    return -1;
}

int TOVIoObject::LoadFmFile(const TOVString& path)
{
    (void)path;
    return -1;
}
