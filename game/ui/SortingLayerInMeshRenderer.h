// Puts a mesh-drawn object (a 3D text label, say) into the layered drawing order of the
// sprites: its mesh renderer gets a sorting layer and an order when the scene starts.
// Hooks: Start.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace game {

class SortingLayerInMeshRenderer : public platform::Component {
  public:
    LOTTO_COMPONENT(SortingLayerInMeshRenderer)
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void Start() override;
    void Reflect(platform::Reflector& r) override;
};

}  // namespace game
