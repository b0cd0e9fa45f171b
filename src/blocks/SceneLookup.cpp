/*
 * Turns names from templates and scenes into references to objects and components.
 */
#include "blocks/SceneLookup.h"

#include <algorithm>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/render/ParticleSystem.h"

namespace skew {

std::vector<Ref<GameObject>> FindDescendants(const GameObject& root, std::string_view names,
                                             std::string_view owner) {
    std::vector<Ref<GameObject>> found;
    size_t begin = 0;
    while (begin < names.size()) {
        // Without a further ';' find returns npos, which min cuts to the length, so the last name
        // needs no separator after it. For "a;;b" the pieces are "a", an empty one and "b", and
        // begin ends at 5, past the length of 4.
        const size_t end = std::min(names.find(';', begin), names.size());
        const std::string_view name = names.substr(begin, end - begin);
        begin = end + 1;
        if (name.empty()) continue;
        if (GameObject* descendant = root.FindDescendant(name)) {
            found.emplace_back(descendant);
        } else {
            Log(std::string(owner) + ": no descendant \"" + std::string(name) + "\" in " + root.Name());
        }
    }
    return found;
}

ParticleSystem* FindParticleSystem(const Scene& scene, std::string_view name) {
    GameObject* object = scene.Find(name);
    return object ? object->GetComponent<ParticleSystem>() : nullptr;
}

}  // namespace skew
