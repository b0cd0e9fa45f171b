#pragma once
#include <string_view>

namespace skew {

// Makes the files written so far survive the process. On the desktop the file system already does; in a
// browser the data directory lives in memory and is copied to the page's persistent storage (IndexedDB)
// here, in the background. Called after every store flush.
void SyncPersistentFiles();

// What a flush committed, told to the other copies of the game that share the persistent storage but not
// the file: in a browser every tab holds its own copy and writes it over the others' when it syncs, so a
// best score one tab saved must reach the others before they write. Nothing to do on the desktop, where
// the copies share the file itself.
enum class CommittedChange { Raised = 0, SetInt = 1, SetFloat = 2, Deleted = 3 };
void AnnounceCommittedChange(std::string_view key, CommittedChange change, double value);

}  // namespace skew
