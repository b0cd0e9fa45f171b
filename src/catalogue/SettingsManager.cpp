#include "catalogue/SettingsManager.h"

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

void SettingsManager::Load() {
    m_blockOffset.z = 0;
    const KeyValueStore* store = KeyValueStore::Default();
    if (!store) return;
    m_volumeBGM = store->GetFloat("VolumeBGM", 1.0f);
    m_volumeSFX = store->GetFloat("VolumeSFX", 0.5f);
    m_rotationMode = static_cast<int>(store->GetInt("RotationMode", 2));
    m_blockOffset = Vec3(store->GetFloat("OffsetX", 0.0f), store->GetFloat("OffsetY", -1.2f), 0);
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
