/*
 * Holds one list of layer names for the whole program, where a name's index is its drawing
 * position. Reordering rebuilds the list and moves the generation on.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>

namespace skew {
namespace {

std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}

int g_generation = 0;

}  // namespace

// A repeated name keeps its first place. With Default and A known, listing just A gives A,
// Default, so A goes from 1 to 0.
void SortingLayers::SetOrder(const std::vector<std::string>& backToFront) {
    std::vector<std::string> ordered;
    for (const std::string& name : backToFront)
        if (std::find(ordered.begin(), ordered.end(), name) == ordered.end()) ordered.push_back(name);
    for (const std::string& name : Layers())
        if (std::find(ordered.begin(), ordered.end(), name) == ordered.end()) ordered.push_back(name);
    Layers() = std::move(ordered);
    ++g_generation;
}

int SortingLayers::Value(std::string_view name) {
    auto& layers = Layers();
    auto it = std::find(layers.begin(), layers.end(), name);
    if (it == layers.end()) {
        // Appending shifts no existing position, so the generation can stay.
        layers.emplace_back(name);
        return static_cast<int>(layers.size()) - 1;
    }
    return static_cast<int>(it - layers.begin());
}

int SortingLayers::Generation() { return g_generation; }

}  // namespace skew
