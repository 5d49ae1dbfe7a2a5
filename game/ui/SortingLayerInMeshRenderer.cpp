/*
 * Copies the layer and order set in the scene to the MeshRenderer on the same object. This happens
 * once, in Start, so changing the fields later does not reach the renderer.
 */
#include "game/ui/SortingLayerInMeshRenderer.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/ui/Widgets.h"

namespace game {

void SortingLayerInMeshRenderer::Start() {
    auto* mesh = gameObject().GetComponent<platform::MeshRenderer>();
    // A missing renderer costs only the layering; the log names the object.
    if (!mesh) {
        platform::Log::Warning(gameObject().name() +
                               ": SortingLayerInMeshRenderer needs a MeshRenderer on its object");
        return;
    }
    mesh->sortingLayerName = sortingLayerName;
    mesh->sortingOrder = sortingOrder;
}

void SortingLayerInMeshRenderer::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, sortingLayerName);
    LOTTO_FIELD(r, sortingOrder);
}

}  // namespace game
