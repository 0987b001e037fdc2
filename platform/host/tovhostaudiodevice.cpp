/*
 * Stands in for playback: volume and activations are kept, and each non-null sound becomes a timed
 * record.
 */
#include "tovhostaudiodevice.h"

#include "tovkeeplast.h"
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
    // Volume and time are copied now, so a later SetVolume doesn't alter this record.
    PlayRecord play{sound->GetNumber(), sound->GetDuration(), flags, volume, TOVOSUtil::GetTimer()};
    TOVKeepLast(plays, play, TOV_KEPT_RECORDS);
    return 0;
}
