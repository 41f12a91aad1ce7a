#pragma once
// PreferenceCommitter: an engine service that lets the store commit its pending writes at the end
// of a frame, about a second after they were made.

#include "platform/core/Service.h"
#include "platform/prefs/PreferenceStore.h"

namespace strike {

class PreferenceCommitter : public Service {
public:
    explicit PreferenceCommitter(PreferenceStore& store) : store_(&store) {}
    void onPhase(FramePhase phase, Engine&) override {
        if (phase == FramePhase::EndOfFrame) store_->poll();
    }

private:
    PreferenceStore* store_;
};

} // namespace strike
