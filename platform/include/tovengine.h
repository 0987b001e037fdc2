#pragma once
#include "tovid.h"
#include "tovobjid.h"
#include "tovstring.h"

class TOVAudioDevice;
class TOVCanvas;

// The host engine as the module sees it; owned by the host.
class TOVEngine {
public:
    virtual TOVCanvas* GetCanvas() = 0;
    // The resource folder, ending with a separator: resource files are named by
    // appending their names.
    virtual TOVString GetResourceDir() = 0;
    // The host's ini file; its key "System\SaveDir" names the save folder.
    virtual TOVString GetSystemIniPath() = 0;
    // A text that names the host.
    virtual TOVString GetHostString() = 0;
    // The sound output, or 0 when the host has none.
    virtual TOVAudioDevice* GetAudioDevice() = 0;
    // The host object of an id (tovobjid.h says what each id returns and who owns
    // it), as a pointer to that object's interface; 0 for an id the host does not know.
    virtual void* QueryObject(const TOVId& id) = 0;

protected:
    ~TOVEngine() = default;
};
