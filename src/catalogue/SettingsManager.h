#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace skew {

// The player's settings: loaded from the engine's key-value store when the component is created,
// served and changed in memory, written back (and flushed) only when the application is paused or
// quits. Setters check no range; what is read from the store is brought into the ranges below.
class SettingsManager : public Component {
public:
    float m_volumeBGM = 1.0f;         // "VolumeBGM": music volume, 0 to 1
    float m_volumeSFX = 0.5f;         // "VolumeSFX": sound-effect volume, 0 to 1; 0 or less is silent
    Vec3 m_blockOffset{0, -1.2f, 0};  // "OffsetX", "OffsetY": a held shape's place relative to the finger
    int m_rotationMode = 2;           // "RotationMode": 0 turns continuously, 1 in 22.5, 2 in 45 degree steps

    // How far the offset reaches from the finger: the radius of the settings screen's offset field.
    static constexpr float kBlockOffsetReach = 3;

    static Ref<SettingsManager> GetInstance();

    float GetVolumeBGM() const { return m_volumeBGM; }
    void SetVolumeBGM(float volume) { m_volumeBGM = volume; }
    float GetVolumeSFX() const { return m_volumeSFX; }
    void SetVolumeSFX(float volume) { m_volumeSFX = volume; }
    int GetRotationMode() const { return m_rotationMode; }
    void SetRotationMode(int mode) { m_rotationMode = mode; }
    Vec3 GetBlockOffset() const { return m_blockOffset; }
    void SetBlockOffset(Vec3 offset) { m_blockOffset = offset; }  // z lasts until the next start
    // The settings screen's reset of progress leaves the player's settings alone.
    void Reset() {}

    void OnCreate() override;
    void OnPause(bool paused) override;
    void OnQuit() override;
    void OnDestroy() override;

private:
    void Load();
    void Save();

    static inline Ref<SettingsManager> s_instance;
};

}  // namespace skew
