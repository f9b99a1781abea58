#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/daily/DailyBuilders.h"
#include "game/ui/base/UiFactory.h"

namespace Quenbrook::DailyUi {

Text& BoldLabel(Node& parent, const std::string& name, const std::string& text, int size, Color color,
                Vec2 box, Vec2 at) {
    Text& label = Ui::Label(parent, name, text, size, color, box, at);
    label.SetBold(true);
    label.SetBestFit(true);
    return label;
}

} // namespace Quenbrook::DailyUi
