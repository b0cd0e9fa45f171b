/*
 * Keeps a map from type names to factories, through which a component named only in data is added
 * to an object.
 */
#include "platform/Template.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace skew {

// Built on the first call, so registration works however early it runs.
std::map<std::string, ComponentTypes::Factory>& ComponentTypes::Factories() {
    static std::map<std::string, Factory> factories;
    return factories;
}

// A second registration of a name replaces the first.
void ComponentTypes::Register(const std::string& type, Factory factory) { Factories()[type] = std::move(factory); }

bool ComponentTypes::IsKnown(const std::string& type) { return Factories().count(type) != 0; }

Component* ComponentTypes::Add(GameObject& object, const std::string& type) {
    auto it = Factories().find(type);
    if (it == Factories().end()) {
        Log("Instantiate(): UNKNOWN COMPONENT TYPE " + type + " on " + object.Name());
        return nullptr;
    }
    return &it->second(object);
}

}  // namespace skew
