/*
 * Wires one engine together: the constructor settles the folders, builds the contact list from the
 * save folder and installs its clock as the process-wide timer, and the destructor undoes the
 * shared parts. QueryObject records the requested id, then tries the factories, then the built-in
 * objects. Hubs and the voice service are held by reference and handed out with a fresh one, while
 * members such as the alert stay owned by the engine.
 */
#include "tovhostengine.h"

#include <chrono>
#include <new>

#include "tovbitmapfont.h"
#include "tovcanvas.h"
#include "tovhostwebpicture.h"
#include "tovhub.h"
#include "tovinifile.h"
#include "tovkeeplast.h"
#include "tovvoiceservice.h"

namespace {

int64_t SteadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

const char16_t* SAVE_DIR_KEY = u"System\\SaveDir";

// The engine whose clock TOVOSUtil reads: a second engine takes it over, and only
// the engine that holds it gives it back.
TOVHostEngine* clockOwner = nullptr;

}  // namespace

std::unique_ptr<TOVHostEngine> TOVHostEngine::Create(const TOVHostConfig& config)
{
    std::unique_ptr<TOVHostEngine> engine(new (std::nothrow) TOVHostEngine(config));
    // The constructor can't report a missing canvas; destroying the engine here gives the timer
    // back as well.
    if (!engine || !engine->canvas) return nullptr;
    return engine;
}

TOVHostEngine::TOVHostEngine(const TOVHostConfig& config)
    : canvas(TOVCanvas::Create()),
      resourceDir(config.resourceDir),
      systemIniPath(config.systemIniPath),
      saveDir(config.saveDir),
      hostString(config.hostString),
      transfer(config.pictureStore)
{
    int n = resourceDir.GetLength();
    if (n > 0 && resourceDir[n - 1] != u'/' && resourceDir[n - 1] != u'\\') resourceDir += u"/";
    if (config.audio) audio = std::make_unique<TOVHostAudioDevice>();

    // The host ini names the save folder: written when the host was given one, read otherwise.
    if (TOVIniFile* ini = TOVIniFile::Create()) {
        if (systemIniPath.GetLength() > 0) ini->LoadFmFile(systemIniPath);
        if (saveDir.GetLength() > 0) {
            ini->SetKey(SAVE_DIR_KEY, saveDir, 1);
            if (systemIniPath.GetLength() > 0) ini->SaveToFile(systemIniPath);
        } else {
            ini->GetKey(SAVE_DIR_KEY, saveDir);
        }
        ini->Release();
    }
    // Must follow the ini step, which may have filled saveDir.
    TOVString contactFile;
    if (saveDir.GetLength() > 0) {
        contactFile = saveDir;
        contactFile *= u"Contacts.ini";
    }
    contacts = std::make_unique<TOVHostContactList>(contactFile);
    realStart = SteadyMs();
    TOVOSUtil::SetTimerSource(ClockOf, this);
    clockOwner = this;
}

TOVHostEngine::~TOVHostEngine()
{
    if (clockOwner == this) {
        TOVOSUtil::SetTimerSource(nullptr, nullptr);
        clockOwner = nullptr;
    }
    // The pinned date is process-wide and would outlive the engine.
    if (datePinned) TOVOSUtil::PinDateTime(nullptr);
    for (auto& h : hubs) h.second->Release();
    if (voice) voice->Release();
    if (canvas) canvas->Release();
}

int32_t TOVHostEngine::ClockOf(void* engine) { return static_cast<TOVHostEngine*>(engine)->Now(); }

int32_t TOVHostEngine::Now() const
{
    int64_t ms = virtualClock ? virtualNow : SteadyMs() - realStart + 1;
    // Cast through unsigned, a count past 2147483647 goes on from -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(ms));
}

void TOVHostEngine::UseVirtualClock(int32_t startMs, int32_t stepMs)
{
    virtualClock = true;
    virtualNow = startMs != 0 ? startMs : 1;
    step = stepMs;
}

void TOVHostEngine::UseRealClock()
{
    virtualClock = false;
    // The real count restarts at 1 on each call rather than going on from the virtual time.
    realStart = SteadyMs();
}

void TOVHostEngine::Advance(int32_t ms)
{
    if (virtualClock) virtualNow += ms;
}

void TOVHostEngine::PinDate(const TOVDATETIME& date)
{
    datePinned = true;
    TOVOSUtil::PinDateTime(&date);
}

void TOVHostEngine::UnpinDate()
{
    datePinned = false;
    TOVOSUtil::PinDateTime(nullptr);
}

uint32_t TOVHostEngine::AddHub(TOVHub* hub)
{
    if (!hub) return 0;
    hub->AddRef();
    // Hubs are not removed before the destructor, so size + 1 is unique: the first hub gets 1, the
    // second 2.
    uint32_t handle = static_cast<uint32_t>(hubs.size()) + 1;
    hubs.emplace_back(handle, hub);
    return handle;
}

void TOVHostEngine::SetLaunch(uint32_t hubHandle, const TOVId& user, const TOVString& nickname,
                              const TOVString* serverUrl)
{
    launch.Fill(hubHandle, user, nickname, serverUrl);
    hasLaunch = true;
}

void TOVHostEngine::SetVoiceService(TOVVoiceService* service)
{
    // Taking the new reference first keeps the service alive when the same one is set again.
    if (service) service->AddRef();
    if (voice) voice->Release();
    voice = service;
}

void TOVHostEngine::SetFactory(const TOVId& id, Factory factory)
{
    for (auto& f : factories)
        if (f.first == id) {
            f.second = std::move(factory);
            return;
        }
    factories.emplace_back(id, std::move(factory));
}

void* TOVHostEngine::QueryObject(const TOVId& id)
{
    TOVKeepLast(queries, id, TOV_KEPT_RECORDS);
    // An entry with an empty function is skipped, so setting one brings the built-in object back.
    for (auto& f : factories)
        if (f.first == id && f.second) return f.second(*this);

    if (id == OBJID_LAUNCH) return hasLaunch ? launch.Get() : nullptr;
    // The casts matter: a void* must hold the address of the interface that the caller will cast
    // it back to.
    if (id == OBJID_PLUGIN_MANAGER) return static_cast<TOVPluginManager*>(&plugins);
    if (id == OBJID_TRANSFER) return static_cast<TOVTransfer*>(&transfer);
    if (id == OBJID_CONTACT_LIST) return static_cast<TOVContactList*>(contacts.get());
    if (id == OBJID_ALERT) return static_cast<TOVAlert*>(&alert);
    // This and the web picture are made anew on each query, and no pointer to them is stored here.
    if (id == OBJID_FONT) return static_cast<TOVFont*>(TOVBitmapFont::Create());
    if (id == OBJID_WEB_PICTURE) return static_cast<TOVWebPicture*>(TOVHostWebPicture::Create(pictures));
    if (id == OBJID_VOICE) {
        if (voice) voice->AddRef();
        return voice;
    }
    // word0 carries the handle from AddHub, which starts at 1, so 0 matches no hub.
    if (id.word1 == OBJID_HUB_CLASS.word1 && id.word0 != 0)
        for (auto& h : hubs)
            if (h.first == id.word0) {
                h.second->AddRef();
                return h.second;
            }
    return nullptr;
}
