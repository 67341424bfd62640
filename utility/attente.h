#pragma once
// Waits that keep the application responsive: the events that arrive while
// waiting are handled, and every wait is bounded by its duration.

// Returns after ms milliseconds (at once for 0 or less).
void Attendre(int ms);

// The same wait for the polling loops (about ms milliseconds; nothing below 1).
void AttendreTraitement(int ms);
