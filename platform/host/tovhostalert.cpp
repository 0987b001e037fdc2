#include "tovhostalert.h"

int TOVHostAlert::Raise(int kind, uint32_t code, int param, TOVEngine* engine)
{
    records.push_back({kind, code, param, engine});
    return 0;
}
