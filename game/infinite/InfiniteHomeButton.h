#pragma once

#include "game/ui/seams/HomeFeature.h"

namespace Quenbrook {

// The home screen's endless-mode button: shown while the language's bundle turns the mode on and
// its statement bank was taken, so a refused bank hides it.
class InfiniteHomeButton : public IHomeFeature {
public:
    std::string ButtonName() const override { return "BtInfiniteMode"; }
    bool IsShown() const override;
    void Open(Node& dialogLayer) override;
};

} // namespace Quenbrook
