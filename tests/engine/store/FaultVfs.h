#pragma once
// A SQLite VFS over the default one that can be told to fail writes, as a full disk,
// a read-only folder or a failing drive would. Registered as "qrn-fault".
namespace faultvfs {

// JournalFull refuses only writes to a -wal: a disk with room for a copy of the save but
// not for the journal of a transaction as large.
enum class Fault { None, DiskFull, ReadOnly, IoError, JournalFull };

// Registers the VFS (once) and returns its name.
const char* name();
void inject(Fault f);
// Writes refused since the last inject(), so a test can tell a retry happened.
int refusedWrites();

}  // namespace faultvfs
