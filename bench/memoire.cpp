// The C library's allocation routines, replaced for the benchmark program
// only: each forwards to the library's own and counts the usable size of the
// block, so that the peaks of reading a document can be measured without
// any change to the program.
#include "memoire.h"

#include <atomic>
#include <cerrno>

#include <malloc.h>

extern "C" {
void *__libc_malloc(std::size_t);
void __libc_free(void *);
void *__libc_calloc(std::size_t, std::size_t);
void *__libc_realloc(void *, std::size_t);
void *__libc_memalign(std::size_t, std::size_t);
}

namespace {

std::atomic<std::size_t> enUsage{0};
std::atomic<std::size_t> pic{0};

void compterAjout(void *p)
{
    if (!p)
        return;
    const std::size_t n = enUsage.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    std::size_t haut = pic.load(std::memory_order_relaxed);
    while (n > haut && !pic.compare_exchange_weak(haut, n, std::memory_order_relaxed)) {
    }
}

void compterRetrait(void *p)
{
    if (p)
        enUsage.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
}

} // namespace

std::size_t MemoireEnUsage()
{
    return enUsage.load();
}

void RemettrePic()
{
    pic.store(enUsage.load());
}

std::size_t PicMemoire()
{
    return pic.load();
}

extern "C" {

void *malloc(std::size_t n)
{
    void *p = __libc_malloc(n);
    compterAjout(p);
    return p;
}

void free(void *p)
{
    compterRetrait(p);
    __libc_free(p);
}

void *calloc(std::size_t nombre, std::size_t taille)
{
    void *p = __libc_calloc(nombre, taille);
    compterAjout(p);
    return p;
}

void *realloc(void *ancien, std::size_t n)
{
    const std::size_t avant = ancien ? malloc_usable_size(ancien) : 0;
    void *p = __libc_realloc(ancien, n);
    if (p) {
        enUsage.fetch_sub(avant, std::memory_order_relaxed);
        compterAjout(p);
    } else if (n == 0) {
        enUsage.fetch_sub(avant, std::memory_order_relaxed);
    }
    return p;
}

void *memalign(std::size_t alignement, std::size_t n)
{
    void *p = __libc_memalign(alignement, n);
    compterAjout(p);
    return p;
}

void *aligned_alloc(std::size_t alignement, std::size_t n)
{
    return memalign(alignement, n);
}

int posix_memalign(void **resultat, std::size_t alignement, std::size_t n)
{
    void *p = memalign(alignement, n);
    if (!p)
        return ENOMEM;
    *resultat = p;
    return 0;
}

void *valloc(std::size_t n)
{
    return memalign(4096, n);
}

void *pvalloc(std::size_t n)
{
    return memalign(4096, (n + 4095) & ~std::size_t(4095));
}

} // extern "C"
