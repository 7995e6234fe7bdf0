#pragma once
// How far a rider on a ride that runs in cycles has come, as a saved game
// keeps it (the values are the file's): seated and waiting for a run,
// carried and to be booked when it gets off, or carried with its use booked
// when it was let in (a game saved before uses were booked at the get-off).
#include <cstdint>

enum class RideSeat : int32_t { kSeated = 0, kCarried = 1, kCarriedAndBooked = 2 };
