#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/Math.h"

namespace skew {

class Component;
class GameObject;

// Shared engine resources (textures, sprites, materials, clips) that templates point at.
class Asset {
public:
    virtual ~Asset() = default;
};

using FieldValue = std::variant<bool, int, float, std::string, Vec2, Vec3, Color, std::vector<Vec2>,
                                std::shared_ptr<Asset>>;

// The fields an editor would set on a component, by name.
class TemplateFields {
public:
    TemplateFields() = default;
    TemplateFields(std::initializer_list<std::pair<const std::string, FieldValue>> values) : m_values(values) {}

    void Set(const std::string& name, FieldValue value) { m_values[name] = std::move(value); }
    bool Has(const std::string& name) const { return m_values.count(name) != 0; }

    // The value of the named field, or the fallback when it is absent or of another type.
    // Numbers convert between int and float.
    template <class T>
    T Get(const std::string& name, T fallback) const {
        auto it = m_values.find(name);
        if (it == m_values.end()) return fallback;
        if (const T* value = std::get_if<T>(&it->second)) return *value;
        if constexpr (std::is_same_v<T, float>) {
            if (const int* value = std::get_if<int>(&it->second)) return static_cast<float>(*value);
        }
        if constexpr (std::is_same_v<T, int>) {
            if (const float* value = std::get_if<float>(&it->second)) return static_cast<int>(*value);
        }
        return fallback;
    }
    template <class A>
    std::shared_ptr<A> GetAsset(const std::string& name) const {
        return std::dynamic_pointer_cast<A>(Get<std::shared_ptr<Asset>>(name, nullptr));
    }
    const std::map<std::string, FieldValue>& Values() const { return m_values; }

private:
    std::map<std::string, FieldValue> m_values;
};

struct ComponentTemplate {
    std::string type;  // a name known to ComponentTypes
    TemplateFields fields;
};

// A data description of an object tree; Scene::Instantiate builds a fresh copy of it.
struct ObjectTemplate {
    std::string name;
    bool active = true;
    int layer = 0;
    Vec3 position;  // local to the parent of the copy (for the root: replaced by the pose given)
    float rotation = 0;
    Vec3 scale{1, 1, 1};
    std::vector<ComponentTemplate> components;
    std::vector<ObjectTemplate> children;

    ObjectTemplate& With(std::string type, TemplateFields fields = {}) {
        components.push_back({std::move(type), std::move(fields)});
        return *this;
    }
    ObjectTemplate& Child(ObjectTemplate child) {
        children.push_back(std::move(child));
        return *this;
    }
};

// A template shared like any other asset, for template fields that name an object tree to copy.
struct TemplateAsset : Asset {
    explicit TemplateAsset(ObjectTemplate tree) : description(std::move(tree)) {}
    ObjectTemplate description;
};

// Component classes that templates can name. Registration is explicit (no static
// initialisers, which a static library would silently drop).
class ComponentTypes {
public:
    using Factory = std::function<Component&(GameObject&)>;

    template <class T>
    static void Register(const std::string& type);  // defined in GameObject.h
    static void Register(const std::string& type, Factory factory);
    static bool IsKnown(const std::string& type);
    // Adds a component of the named type; nullptr (and one log line) for an unknown name.
    static Component* Add(GameObject& object, const std::string& type);

private:
    static std::map<std::string, Factory>& Factories();
};

}  // namespace skew
