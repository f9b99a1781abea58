#include "game/ui/settings/BoardThemeLooks.h"

#include "game/foundation/DataManager.h"
#include "game/ui/boards/BoardPictures.h"
#include "game/ui/boards/BoardSurfaces.h"

namespace Quenbrook::SettingsUi {

ThemeLooks BoardThemeLooks() {
    ThemeLooks looks{BoardPictures::BackSpr(),
                     BoardPictures::BackFrameSpr(),
                     BoardPictures::NormalSprites(),
                     {},
                     {},
                     {},
                     {},
                     BoardPictures::Orlam_0_BackSpr,
                     BoardPictures::Orlam_0_BackFrameSpr};
    for (int t = 0; t < BoardPictures::kBackThemeCount; ++t) {
        looks.BackColors.push_back(BoardSurfaces::Back(t));
    }
    for (int t = 0; t < BoardPictures::kButtonThemeCount; ++t) {
        looks.ButtonColors.push_back(BoardSurfaces::AnswerFace(ButtonType::Normal, t));
    }
    looks.TextColors = DataManager::instance->Settings().ThemeFontTextColor;
    looks.OutlineColors = DataManager::instance->Settings().ThemeFontOutLineColor;
    return looks;
}

} // namespace Quenbrook::SettingsUi
