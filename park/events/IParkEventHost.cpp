/*
 * Holds the shared event host pointer and the played-time helper.
 */
#include "park/events/IParkEventHost.h"

IParkEventHost* g_parkEventHost = nullptr;

uint32_t EventPlayedMs() { return g_parkEventHost ? g_parkEventHost->GetPlayedMs() : 0; }
