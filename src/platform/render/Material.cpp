/*
 * Makes and copies materials and stores their named numbers, mirroring the flash value into a
 * field that is read without a map lookup.
 */
#include "platform/render/Material.h"

namespace skew {

std::shared_ptr<Material> Material::Create(std::string name) {
    return std::make_shared<Material>(std::move(name));
}

// The copy gets its own numbers but shares the texture, as only the pointer is copied.
std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->m_name = m_name + " (Instance)";
    return copy;
}

void Material::SetFloat(const std::string& property, float value) {
    m_floats[property] = value;
    if (property == kFlashWhite) m_flashWhite = value;
}

float Material::GetFloat(const std::string& property, float fallback) const {
    auto it = m_floats.find(property);
    return it == m_floats.end() ? fallback : it->second;
}

}  // namespace skew
