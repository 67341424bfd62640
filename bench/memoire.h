#pragma once
// Heap use of the benchmark program: every allocation of the C library's
// allocator (Qt's containers included) is counted, so that a benchmark can
// tell the peak a piece of work reached above what was in use before it.
#include <cstddef>

// Octets in use now.
std::size_t MemoireEnUsage();
// Starts a new peak from what is in use now.
void RemettrePic();
// The highest use since the last RemettrePic.
std::size_t PicMemoire();

// The peak reached by a piece of work above the use at its start.
template <typename Travail> std::size_t PicPendant(Travail &&travail)
{
    const std::size_t avant = MemoireEnUsage();
    RemettrePic();
    travail();
    const std::size_t pic = PicMemoire();
    return pic > avant ? pic - avant : 0;
}
