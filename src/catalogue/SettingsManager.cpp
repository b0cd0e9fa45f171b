#include "catalogue/SettingsManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/store/KeyValueStore.h"

namespace skew {

Ref<SettingsManager> SettingsManager::GetInstance() { return s_instance; }

void SettingsManager::OnCreate() {
    s_instance = this;
    Load();
}

void SettingsManager::OnPause(bool paused) {
    if (paused) Save();
}

void SettingsManager::OnQuit() { Save(); }

void SettingsManager::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

namespace {

// A stored value brought into its range; NaN (no place in any range) gives the default.
float Within(float value, float low, float high, float fallback) {
    return std::isnan(value) ? fallback : std::clamp(value, low, high);
}

}  // namespace

void SettingsManager::Load() {
    m_blockOffset.z = 0;
    const KeyValueStore* store = KeyValueStore::Default();
    if (!store) return;
    // The store is a file anyone can edit: a value the settings screen cannot set (an offset of 1e39
    // reads as infinity and makes every held block NaN) is brought back into the screen's range.
    m_volumeBGM = Within(store->GetFloat("VolumeBGM", 1.0f), 0, 1, 1.0f);
    m_volumeSFX = Within(store->GetFloat("VolumeSFX", 0.5f), 0, 1, 0.5f);
    m_rotationMode = static_cast<int>(std::clamp<std::int64_t>(store->GetInt("RotationMode", 2), 0, 2));
    Vec3 offset(Within(store->GetFloat("OffsetX", 0.0f), -kBlockOffsetReach, kBlockOffsetReach, 0.0f),
                Within(store->GetFloat("OffsetY", -1.2f), -kBlockOffsetReach, kBlockOffsetReach, -1.2f), 0);
    const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    if (length > kBlockOffsetReach) offset = offset * (kBlockOffsetReach / length);
    m_blockOffset = offset;
}

void SettingsManager::Save() {
    KeyValueStore* store = KeyValueStore::Default();
    if (!store) return;
    store->SetFloat("VolumeBGM", m_volumeBGM);
    store->SetFloat("VolumeSFX", m_volumeSFX);
    store->SetInt("RotationMode", m_rotationMode);
    store->SetFloat("OffsetX", m_blockOffset.x);
    store->SetFloat("OffsetY", m_blockOffset.y);
    store->Flush();
}

}  // namespace skew
