#pragma once
// CurrentPreferenceStore: a guard that makes a test's store the one game code reads and writes.
// Afterwards no store is set, so game code falls back to its own in-memory store instead of
// reaching a test's store that is gone. Declare it after the store it points at.

#include "platform/prefs/PreferenceStore.h"

namespace strike::test {

class CurrentPreferenceStore {
public:
    explicit CurrentPreferenceStore(PreferenceStore* store) { PreferenceStore::setCurrent(store); }
    ~CurrentPreferenceStore() { PreferenceStore::setCurrent(nullptr); }
    CurrentPreferenceStore(const CurrentPreferenceStore&) = delete;
    CurrentPreferenceStore& operator=(const CurrentPreferenceStore&) = delete;
};

} // namespace strike::test
