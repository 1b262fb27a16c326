#pragma once
// Block-sized locking of the store over the device layer's lock file. An
// operation takes the process mutex once, then one block's range at a time,
// so a process reading one block never waits for another's write of a
// different block. None of these take the whole-file lock.
#include "vyr_type.h"

namespace vyrflasheep {

// The device layer's process mutex alone (nothing without a lock file).
void takeProcessLock();
void releaseProcessLock();

// Exclusive lock of one block's range. Waiters queue on the block's queue
// byte first, so a process that has just released the block cannot take it
// again ahead of one already waiting.
void lockBlock(U32 blkIndex);
void unlockBlock(U32 blkIndex);

// The change count read without any lock: a read torn by a concurrent bump
// never equals the old count unless it is the old count, so at worst it
// causes one needless reload. 0, or -1 without a lock file.
S32 peekGeneration(U64* gen);
// The count read under the count's own range lock.
S32 readGeneration(U64* gen);
// Bumps the count under its range lock: the value before and after.
S32 bumpGeneration(U64* before, U64* after);

}  // namespace vyrflasheep
