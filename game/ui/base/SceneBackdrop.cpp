#include "game/ui/base/SceneBackdrop.h"

#include <utility>

#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilders.h"

namespace Quenbrook {

void BuildSceneBackdrop(Node& canvas, Color base, const BackdropGlow& top, const BackdropGlow& bottom) {
    Ui::Panel(canvas, "Background", {720.0f, 1280.0f}, base).SetRaycastTarget(false);
    for (auto [name, glow] : {std::pair{"GlowTop", &top}, std::pair{"GlowBottom", &bottom}}) {
        Ui::Panel(canvas, name, {glow->diameter, glow->diameter}, glow->color, glow->diameter / 2,
                  glow->position)
            .SetRaycastTarget(false);
    }
}

} // namespace Quenbrook
