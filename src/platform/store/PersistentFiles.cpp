#include "platform/store/PersistentFiles.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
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

}  // namespace skew
