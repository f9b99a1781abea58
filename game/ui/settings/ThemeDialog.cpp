#include "game/ui/settings/ThemeDialog.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/text/LanguageManager.h"

namespace Quenbrook {

ThemeDialog* ThemeDialog::instance = nullptr;

namespace {
constexpr int kTitleId = 84;
constexpr int kFontCaptionId = 85;

// The lists show two entries a row; the offset brings the selected row into the view.
float RowOffset(int id, float second, float third) {
    if (id == 2 || id == 3) {
        return second;
    }
    if (id == 4 || id == 5) {
        return third;
    }
    return 0.0f;
}
} // namespace

ThemeDialog::~ThemeDialog() {
    if (instance == this) {
        instance = nullptr;
    }
}

void ThemeDialog::Awake() {
    instance = this;
}

float ThemeDialog::BackListOffset(int backId) {
    return RowOffset(backId, 70.0f, 160.0f);
}

float ThemeDialog::ButtonListOffset(int buttonId) {
    return RowOffset(buttonId, 45.0f, 95.0f);
}

void ThemeDialog::ShowMark(const std::vector<Node*>& marks, int selected) {
    for (size_t i = 0; i < marks.size(); ++i) {
        if (marks[i]) {
            marks[i]->SetActive(static_cast<int>(i) == selected);
        }
    }
}

void ThemeDialog::PlaceLists(bool scrollable) {
    int back = 0;
    int button = 0;
    int font = 1;
    if (DataManager::instance) {
        DataManager::instance->GetGameThemeType(back, button, font);
    }
    if (BackContent) {
        BackContent->SetScrollingEnabled(scrollable);
        BackContent->SetOffset(BackListOffset(back));
    }
    if (ButtonContent) {
        ButtonContent->SetScrollingEnabled(scrollable);
        ButtonContent->SetOffset(ButtonListOffset(button));
    }
}

void ThemeDialog::InitThemeDialogShow() {
    if (LanguageManager* language = LanguageManager::instance) {
        if (TitleText) {
            TitleText->SetText(language->GetTextById(kTitleId));
        }
        if (FontText) {
            FontText->SetText(language->GetTextById(kFontCaptionId));
        }
    }
    int back = 0;
    int button = 0;
    int font = 1;
    if (DataManager::instance) {
        DataManager::instance->GetGameThemeType(back, button, font);
    }
    ShowMark(BackChooseObjects, back);
    ShowMark(FontChooseObjects, font);
    ShowMark(ButtonChooseObjects, button);

    const bool orlam = m_isOrlamGame && m_isOrlamGame();
    if (Back_1_Image) {
        Back_1_Image->SetPicture(orlam ? Orlam_1_Sprites : NoOrlam_1_Sprites);
    }
    if (Frame_1_Image) {
        Frame_1_Image->SetPicture(orlam ? Orlam_1_Frame : NoOrlam_1_Frame);
    }

    // A drag during the pop-in would fight the pre-scroll; the lists scroll once it has settled.
    ShowPanelEvent([this] { PlaceLists(true); });
    PlaceLists(false);
}

void ThemeDialog::OnCloseButtonClick() {
    AudioManager::PlayClick();
    Close();
}

void ThemeDialog::Redraw() {
    if (m_redraw) {
        m_redraw();
    }
}

void ThemeDialog::OnBackThemeButtonClick(int index) {
    AudioManager::PlayClick();
    if (DataManager::instance) {
        DataManager::instance->SetThemeBackId(index);
    }
    ShowMark(BackChooseObjects, index);
    Redraw();
}

void ThemeDialog::OnFontThemeButtonClick(int index) {
    AudioManager::PlayClick();
    if (DataManager::instance) {
        DataManager::instance->SetThemeFontId(index);
    }
    ShowMark(FontChooseObjects, index);
    Redraw();
}

void ThemeDialog::OnButtonThemeButtonClick(int index) {
    AudioManager::PlayClick();
    if (DataManager::instance) {
        DataManager::instance->SetThemeButtonId(index);
    }
    ShowMark(ButtonChooseObjects, index);
    Redraw();
}

} // namespace Quenbrook
