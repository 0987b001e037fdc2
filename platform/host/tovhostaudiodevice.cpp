#include "tovhostaudiodevice.h"

#include "tovosutil.h"
#include "tovsound.h"

int TOVHostAudioDevice::Activate()
{
    ++activations;
    return 0;
}

int TOVHostAudioDevice::SetVolume(int value)
{
    volume = value < 0 ? 0 : value > 100 ? 100 : value;
    return 0;
}

int TOVHostAudioDevice::Play(TOVSound* sound, int flags)
{
    if (!sound) return -1;
    plays.push_back({sound->GetNumber(), sound->GetDuration(), flags, volume, TOVOSUtil::GetTimer()});
    return 0;
}
