#pragma once

#include "engine/assets/AssetStore.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace Quenbrook {

// Where the renderer finds pictures and fonts: the game's asset store.
inline RenderAssets RenderAssetsFor(AssetStore& assets) {
    RenderAssets lookup;
    lookup.findPicture = [&assets](const std::string& name) { return assets.FindPicture(name); };
    lookup.findFont = [&assets](bool bold) {
        return assets.FontCandidates(bold ? FontStyle::Bold : FontStyle::Regular);
    };
    lookup.findFallbackFont = [&assets]() { return assets.FindFallbackFont(); };
    return lookup;
}

} // namespace Quenbrook
