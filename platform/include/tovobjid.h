#pragma once
#include "tovid.h"

// Ids of the host objects that TOVEngine::QueryObject returns. "Service" objects
// belong to the host and are never released by the module; "new" objects come with
// one reference that the caller gives up with Release.
inline const TOVId OBJID_LAUNCH(0, 7);                // TOVLaunchBlock*, service
inline const TOVId OBJID_PLUGIN_MANAGER(0, 3);        // TOVPluginManager*, service
inline const TOVId OBJID_FONT(0, 5);                  // TOVFont*, new: an empty bitmap font to load a ".BFT" into
inline const TOVId OBJID_CONTACT_LIST(0, 0x500);      // TOVContactList*, service
inline const TOVId OBJID_TRANSFER(1, 0x100);          // TOVTransfer*, service
inline const TOVId OBJID_MARKUP_VIEW(1, 0x101);       // QTLView*, new
inline const TOVId OBJID_VOICE(2, 9);                 // TOVVoiceService*, new; absent unless the host has one
// Chosen by this host:
inline const TOVId OBJID_WEB_PICTURE(1, 0x102);       // TOVWebPicture*, new
inline const TOVId OBJID_ALERT(0, 0x200);             // TOVAlert*, service
// The hub: its word 1 with the hub's 32-bit handle (from the launch block) as word 0,
// that is TOVId(handle, OBJID_HUB_CLASS.word1); TOVHub*, new. Handle 0 is no hub.
inline const TOVId OBJID_HUB_CLASS(0, 0x600);
