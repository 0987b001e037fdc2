/*
 * Stores each raised alert in a bounded record and reports success.
 */
#include "tovhostalert.h"

#include "tovkeeplast.h"

int TOVHostAlert::Raise(int kind, uint32_t code, int param, TOVEngine* engine)
{
    TOVKeepLast(records, {kind, code, param, engine}, TOV_KEPT_RECORDS);
    return 0;
}
