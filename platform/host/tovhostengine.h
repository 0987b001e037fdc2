#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "tovengine.h"
#include "tovhostalert.h"
#include "tovhostaudiodevice.h"
#include "tovhostcontactlist.h"
#include "tovhostlaunchblock.h"
#include "tovhostpicturecache.h"
#include "tovhostpluginmanager.h"
#include "tovhosttransfer.h"
#include "tovosutil.h"

class TOVHub;
class TOVVoiceService;

// How a host engine is set up.
struct TOVHostConfig {
    TOVString resourceDir;    // the resource folder; a separator is added when missing
    TOVString systemIniPath;  // the host ini; holds "System\SaveDir"
    TOVString saveDir;        // when not empty, written to the host ini as "System\SaveDir"
    TOVString pictureStore;   // local folder that serves the server's pictures
    TOVString hostString = u"Tarvelo stand-in host";
    bool audio = true;        // false: GetAudioDevice answers 0
};

// The host engine: canvas, folders, audio device, clock and the host objects of
// QueryObject. While it exists its clock is TOVOSUtil's timer: a virtual clock by
// default (starting at 1000 ms, advanced by Tick), or the real one.
class TOVHostEngine : public TOVEngine {
public:
    using Factory = std::function<void*(TOVHostEngine& engine)>;

    // 0 when the canvas cannot be made.
    static std::unique_ptr<TOVHostEngine> Create(const TOVHostConfig& config);
    ~TOVHostEngine();
    TOVHostEngine(const TOVHostEngine&) = delete;
    TOVHostEngine& operator=(const TOVHostEngine&) = delete;

    TOVCanvas* GetCanvas() override { return canvas; }
    TOVString GetResourceDir() override { return resourceDir; }
    TOVString GetSystemIniPath() override { return systemIniPath; }
    TOVString GetHostString() override { return hostString; }
    TOVAudioDevice* GetAudioDevice() override { return audio.get(); }
    void* QueryObject(const TOVId& id) override;

    // Clock. The virtual clock moves only by Tick and Advance.
    void UseVirtualClock(int32_t startMs, int32_t stepMs);
    void UseRealClock();
    void Tick() { Advance(step); }
    void Advance(int32_t ms);
    int32_t Now() const;
    // The date and time TOVOSUtil::LocalDateTime reports; Unpin gives the real one back.
    void PinDate(const TOVDATETIME& date);
    void UnpinDate();

    // Takes one reference to the hub; returns its handle (nonzero). QueryObject of
    // TOVId(handle, OBJID_HUB_CLASS.word1) returns the hub with a new reference.
    uint32_t AddHub(TOVHub* hub);
    // The launch block (OBJID_LAUNCH); without one QueryObject(OBJID_LAUNCH) is 0.
    void SetLaunch(uint32_t hubHandle, const TOVId& user, const TOVString& nickname, const TOVString* serverUrl);
    // The voice service that OBJID_VOICE returns (one reference kept); 0: none.
    void SetVoiceService(TOVVoiceService* voice);
    // An object of another id (the markup viewer); checked before the built-in ones.
    void SetFactory(const TOVId& id, Factory factory);

    TOVString GetSaveDir() const { return saveDir; }
    TOVHostAudioDevice* GetHostAudio() { return audio.get(); }
    TOVHostAlert& GetAlert() { return alert; }
    TOVHostTransfer& GetTransfer() { return transfer; }
    TOVHostContactList& GetContacts() { return *contacts; }
    TOVHostPluginManager& GetPlugins() { return plugins; }
    // The ids asked for, oldest first: the last TOV_KEPT_RECORDS (tovkeeplast.h).
    const std::deque<TOVId>& GetQueries() const { return queries; }

private:
    explicit TOVHostEngine(const TOVHostConfig& config);
    static int32_t ClockOf(void* engine);

    TOVCanvas* canvas = nullptr;
    TOVString resourceDir;
    TOVString systemIniPath;
    TOVString saveDir;
    TOVString hostString;
    std::unique_ptr<TOVHostAudioDevice> audio;
    TOVHostAlert alert;
    TOVHostTransfer transfer;
    TOVHostPictureCache pictures;
    std::unique_ptr<TOVHostContactList> contacts;
    TOVHostPluginManager plugins;
    TOVHostLaunchBlock launch;
    bool hasLaunch = false;
    TOVVoiceService* voice = nullptr;
    std::vector<std::pair<uint32_t, TOVHub*>> hubs;
    std::vector<std::pair<TOVId, Factory>> factories;
    std::deque<TOVId> queries;

    bool virtualClock = true;
    int64_t virtualNow = 1000;
    int32_t step = 40;
    int64_t realStart = 0;
    bool datePinned = false;
};
