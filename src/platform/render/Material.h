#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/Template.h"

namespace skew {

class Texture;

// How a renderer draws: a tint, a texture for meshes and particles, and named numbers that
// drawing reads, among them "_flashWhite" (0..1, moves the colour towards white).
class Material : public Asset {
public:
    static constexpr const char* kFlashWhite = "_flashWhite";

    explicit Material(std::string name = "Material") : m_name(std::move(name)) {}
    static std::shared_ptr<Material> Create(std::string name = "Material");
    std::shared_ptr<Material> Clone() const;

    const std::string& Name() const { return m_name; }
    void SetFloat(const std::string& property, float value);
    float GetFloat(const std::string& property, float fallback = 0) const;
    // "_flashWhite", 0 until set: read by every draw, so kept apart from the names.
    float FlashWhite() const { return m_flashWhite; }

    Color color;
    std::shared_ptr<Texture> mainTexture;

private:
    std::string m_name;
    std::map<std::string, float, std::less<>> m_floats;
    float m_flashWhite = 0;
};

}  // namespace skew
