#include "game/home/PlaceholderStartScene.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/VideoType.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/DialogBase.h"
#include "game/foundation/LanguageManager.h"
#include "game/foundation/Palette.h"
#include "game/foundation/UiFactory.h"
#include "game/home/GameStartup.h"

namespace Quenbrook {

namespace {
class WelcomeDialog : public DialogBase {};

constexpr int kFreeDiamonds = 20;

void OnClickBtFreeDiamond() {
    if (!DataManager::instance) {
        return;
    }
    DataManager::instance->ShowRewardVideo(VideoType::Shop, [] {
        if (DataManager::instance) {
            DataManager::instance->AddDiamond(kFreeDiamonds);
        }
    });
}
} // namespace

void BuildPlaceholderStartScene(Node& root) {
    StartGameServices();
    DataManager& data = *DataManager::instance;
    Node& canvas = root.AddChild("Canvas");
    canvas.SetStretch(true);
    Ui::Panel(canvas, "Background", {720, 1280}, Palette::Background()).SetRaycastTarget(false);
    Ui::Panel(canvas, "Glow", {560, 560}, Color::Rgb(0x2A4C78), 280, {0, 300}).SetRaycastTarget(false);

    Ui::Picture(canvas, "Logo", "placeholder_logo", {360, 360}, {0, 300});
    Text& title = Ui::Label(canvas, "TextTitle", "<b>Quenbrook</b> <color=#F2B233>Trivia</color>", 64,
                            Palette::Light(), {640, 100}, {0, -10});
    title.SetOutline(Color::Rgb(0x000000, 0.3f), 3);
    Ui::Label(canvas, "TextSubtitle",
              "Preguntas de la <color=#F2B233><b>Biblia</b></color> para toda la familia", 30,
              Color::Rgb(0xDCE6F2), {680, 60}, {0, -80});

    // What the player has so far: the level to play and the diamonds owned.
    std::string levelWord =
        LanguageManager::instance ? LanguageManager::instance->GetTextByKey("main_1", "????") : "";
    const LevelItem* first = data.GetLevelData(data.CurrentChapter(), data.CurrentLevel(), 1);
    std::string level = first ? std::to_string(LevelCatalogue::DisplayedLevelNumber(*first)) : "";
    Ui::Label(canvas, "TextLevel", levelWord + level, 40, Palette::Gold(), {400, 60}, {0, -170})
        .SetBold(true);
    Ui::Label(canvas, "TextDiamond", std::to_string(data.Diamond()), 36, Palette::Light(), {300, 56},
              {230, 590});

    auto& dialog = Ui::Dialog<WelcomeDialog>(canvas, "WelcomeDialog", {600, 520});
    Node& back = *dialog.BackImage;
    Ui::Label(back, "TextTitle", "<b>¡Bienvenido!</b>", 48, Palette::Ink(), {520, 80}, {0, 170});
    Ui::Label(back, "TextBody",
              "Responde preguntas, gana <color=#E09A12><b>diamantes</b></color> y haz crecer tu fe.", 32,
              Palette::InkSoft(), {500, 160}, {0, 40});
    Button& close = Ui::RoundButton(back, "BtClose", "Cerrar", {300, 96}, Palette::Secondary(), {0, -160});
    close.AddListener([&dialog] {
        AudioManager::instance->PlayAudioEffect(AudioEffect::Click);
        dialog.Close();
    });

    Button& open = Ui::RoundButton(canvas, "BtDialog", "Jugar", {400, 120}, Palette::Action(), {0, -300});
    open.AddListener([&dialog] {
        AudioManager::instance->PlayAudioEffect(AudioEffect::Click);
        AudioManager::instance->PlayAudioEffect(AudioEffect::DialogIn);
        dialog.ShowPanelEvent();
    });

    AudioManager::instance->PlayBackgroundMusic();

    Button& freeDiamond = Ui::RoundButton(canvas, "BtFreeDiamond", "Diamantes gratis", {400, 100},
                                          Palette::Secondary(), {0, -450});
    freeDiamond.AddListener([] {
        AudioManager::instance->PlayAudioEffect(AudioEffect::Click);
        OnClickBtFreeDiamond();
    });
}

} // namespace Quenbrook
