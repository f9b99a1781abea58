#include "game/level/timer/TimeCountBuilder.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "game/level/timer/TimeCount.h"
#include "game/ui/base/UiFactory.h"

namespace Quenbrook {

namespace {
constexpr Vec2 kDialSize{160, 160};
constexpr Vec2 kDigitSize{48, 72};
} // namespace

TimeCount& BuildTimeCount(Node& parent, Vec2 position) {
    Node& node = parent.AddChild("TimeCount");
    node.SetSize(kDialSize);
    node.SetLocalPosition(position);
    node.SetSortOrder(TimeCount::kSortOrder);
    TimeCount& timer = node.AddComponent<TimeCount>();
    TimeCount::Parts parts;

    Node& container = node.AddChild("Container");
    container.SetSize(kDialSize);
    Ui::Picture(container, "Dial", "Timer/dial", kDialSize);
    Image& ring = Ui::Picture(container, "ImgLoading", "Timer/ring", kDialSize);
    ring.SetFillMethod(FillMethod::Radial360);
    // Counter-clockwise, so the ring empties the way a clock hand runs.
    ring.SetFillReversed(true);

    for (int digit = 0; digit <= 9; ++digit) {
        parts.NumArray.push_back("Timer/digit_" + std::to_string(digit));
    }
    parts.Container = &container;
    parts.ImgLoading = &ring;
    parts.ImgTen =
        &Ui::Picture(container, "ImgTen", parts.NumArray[0], kDigitSize, {-kDigitSize.x * 0.5f, 0});
    parts.ImgOne = &Ui::Picture(container, "ImgOne", parts.NumArray[0], kDigitSize, {kDigitSize.x * 0.5f, 0});
    timer.SetParts(parts);
    return timer;
}

} // namespace Quenbrook
