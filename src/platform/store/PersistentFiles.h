#pragma once

namespace skew {

// Makes the files written so far survive the process. On the desktop the file system already does; in a
// browser the data directory lives in memory and is copied to the page's persistent storage (IndexedDB)
// here, in the background. Called after every store flush.
void SyncPersistentFiles();

}  // namespace skew
