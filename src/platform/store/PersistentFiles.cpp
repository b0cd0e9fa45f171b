#include "platform/store/PersistentFiles.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdint>
#include <string>

#include "platform/store/KeyValueStore.h"
#endif

namespace skew {

void SyncPersistentFiles() {
#ifdef __EMSCRIPTEN__
    // The page's script mounts the persistent storage and provides the copy (web/pre.js).
    EM_ASM({
        if (Module.skewSyncPersistentFiles) Module.skewSyncPersistentFiles();
    });
#endif
}

void AnnounceCommittedChange(std::string_view key, CommittedChange change, double value) {
#ifdef __EMSCRIPTEN__
    const std::string text(key);
    EM_ASM(
        {
            if (Module.skewAnnounceCommitted) Module.skewAnnounceCommitted(UTF8ToString($0), $1, $2);
        },
        text.c_str(), static_cast<int>(change), value);
#else
    (void)key;
    (void)change;
    (void)value;
#endif
}

}  // namespace skew

#ifdef __EMSCRIPTEN__
// A change another tab committed, applied to this tab's store unless it already holds it (so that the
// announcement of the flush that follows ends there). 1 when something changed.
extern "C" EMSCRIPTEN_KEEPALIVE int skewpoise_store_apply(const char* key, int change, double value) {
    using skew::CommittedChange;
    skew::KeyValueStore* store = skew::KeyValueStore::Default();
    if (!store || !key) return 0;
    switch (static_cast<CommittedChange>(change)) {
        case CommittedChange::Raised: {
            const auto number = static_cast<std::int64_t>(value);
            if (store->HasKey(key) && store->GetInt(key, 0) >= number) return 0;
            store->SetIntAtLeast(key, number);
            return 1;
        }
        case CommittedChange::SetInt: {
            const auto number = static_cast<std::int64_t>(value);
            if (store->HasKey(key) && store->GetInt(key, 0) == number) return 0;
            store->SetInt(key, number);
            return 1;
        }
        case CommittedChange::SetFloat:
            if (store->HasKey(key) && store->GetFloat(key, 0) == static_cast<float>(value)) return 0;
            store->SetFloat(key, static_cast<float>(value));
            return 1;
        case CommittedChange::Deleted:
            if (!store->HasKey(key)) return 0;
            store->DeleteKey(key);
            return 1;
    }
    return 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void skewpoise_store_flush() {
    if (skew::KeyValueStore* store = skew::KeyValueStore::Default()) store->Flush();
}
#endif
