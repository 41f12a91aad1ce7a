/*
 * Keeps one volume and one mute flag for the whole process, and a list of enabled listeners
 * ordered from the longest enabled to the latest. Enabling a listener moves it to the end of the
 * list and disabling takes it out, so a lookup walks backward from the end. Volume and mute are
 * stored apart, so unmuting has nothing to restore.
 */
#include "platform/audio/AudioListener.h"

#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace strike {

namespace {
float gListenerVolume = 1.f;
bool gMuted = false;
} // namespace

void AudioListener::setVolume(float volume) {
    // NaN would pass through std::clamp unchanged, and an infinity becomes 0 here, not 1.
    if (!std::isfinite(volume)) volume = 0.f;
    gListenerVolume = std::clamp(volume, 0.f, 1.f);
}

float AudioListener::volume() { return gListenerVolume; }

void AudioListener::setMuted(bool muted) { gMuted = muted; }
bool AudioListener::muted() { return gMuted; }
float AudioListener::audibleVolume() { return gMuted ? 0.f : gListenerVolume; }

std::vector<Ref<AudioListener>>& AudioListener::enabledListeners() {
    // Never destroyed, so a listener torn down during exit still finds it.
    static auto* listeners = new std::vector<Ref<AudioListener>>;
    return *listeners;
}

AudioListener* AudioListener::active(Engine& engine) {
    auto& list = enabledListeners();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        AudioListener* l = it->get();
        // The list is shared by all engines, so listeners of another engine are passed over.
        if (l && l->isActiveAndEnabled() && &l->engine() == &engine) return l;
    }
    return nullptr;
}

void AudioListener::onEnable() {
    auto& list = enabledListeners();
    // Drop dead entries and this one, then put this one last (most recent).
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Ref<AudioListener>& r) { return !r.get() || r.get() == this; }),
               list.end());
    list.emplace_back(this);
}

void AudioListener::onDisable() {
    auto& list = enabledListeners();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Ref<AudioListener>& r) { return !r.get() || r.get() == this; }),
               list.end());
}

} // namespace strike
