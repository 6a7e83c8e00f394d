// Small blocks: the programs' operator new and delete.
//
// A block of up to SMALL_BLOCK_LARGEST bytes comes from a slab of 64 KiB that
// holds blocks of one size class only (16-byte steps up to 1 KiB, 128-byte steps
// up to 8 KiB); a freed block goes on its class's list and is the next one that
// class hands out. Larger blocks, and every block once the slabs' address space
// is spent, come from the C heap. Wine's heap takes its lock and walks its lists
// for every block, and a project's records are made of a hundred thousand small
// ones: loading them cost more in the heap than in the reads.
//
// The slabs lie in regions of address space reserved as needed; a slab's pages
// are committed as its class gives its blocks out, and a slab, once given to a
// class, stays with it. One lock
// guards the lists. A faulty caller is caught: a freed block carries a mark (its
// second word, made of its link and its address), so that a delete of a block
// already free, and a block written after its delete, found when it is given out
// again, end the program as a fault does (base/crash.h, CRASH_CHECK_FAILED), as
// does a delete of an address that is no block given out. A free list's link is
// followed only onto a block boundary of its class, below its slab's given-out
// mark.
//
// Linked into each program and test program (CMake's small_blocks), not into a
// library: Vox.dll keeps the C heap.
#pragma once
#include <cstddef>

const size_t SMALL_BLOCK_LARGEST = 8192;

// 1 when p is a block of the slabs (given out or free).
int SmallBlockHeld(const void* p);
// The size of the class a request of n bytes is served from; 0 above SMALL_BLOCK_LARGEST.
size_t SmallBlockClassSize(size_t n);
