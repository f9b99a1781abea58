/*
 * Shows the stored background, button and font choices and lets the player change them. Opening
 * reads the three ids from DataManager, marks one entry per list, picks the first background's
 * preview and pre-scrolls the two lists. A click stores the new id, moves the mark and then calls
 * the redraw hook. SetParts has to come before the dialog opens, since opening works on the parts.
 */
#include "game/ui/settings/ThemeDialog.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

ThemeDialog* ThemeDialog::instance = nullptr;

namespace {
constexpr int kTitleId = 84;
constexpr int kFontCaptionId = 85;

// The lists show two entries a row; the offset brings the selected row into the view.
float RowOffset(int id, float second, float third) {
    // Ids count from 0 and fill the rows in pairs, so 2 and 3 share the second row. For the
    // backgrounds, id 3 gives 70 and id 4 gives 160.
    if (id == 2 || id == 3) {
        return second;
    }
    if (id == 4 || id == 5) {
        return third;
    }
    // The first row needs no scrolling; an id outside 0 to 5 ends up here too.
    return 0.0f;
}
} // namespace

ThemeDialog::~ThemeDialog() {
    // If a later dialog has taken the pointer in its Awake, destroying this one must leave it
    // alone.
    if (instance == this) {
        instance = nullptr;
    }
}

void ThemeDialog::Awake() {
    instance = this;
}

void ThemeDialog::SetParts(const Parts& parts) {
    RequireParts("ThemeDialog", {{"TitleText", parts.TitleText},
                                 {"FontText", parts.FontText},
                                 {"BackContent", parts.BackContent},
                                 {"ButtonContent", parts.ButtonContent},
                                 {"Back_1_Image", parts.Back_1_Image},
                                 {"Frame_1_Image", parts.Frame_1_Image}});
    m_parts = parts;
}

float ThemeDialog::BackListOffset(int backId) {
    return RowOffset(backId, 70.0f, 160.0f);
}

float ThemeDialog::ButtonListOffset(int buttonId) {
    return RowOffset(buttonId, 45.0f, 95.0f);
}

void ThemeDialog::ShowMark(const std::vector<Node*>& marks, int selected) {
    for (size_t i = 0; i < marks.size(); ++i) {
        // Every mark is set, not just the chosen one, so the previous mark goes out; an id
        // matching no index hides them all.
        marks[i]->SetActive(static_cast<int>(i) == selected);
    }
}

void ThemeDialog::PlaceLists(bool scrollable) {
    int back = 0;
    int button = 0;
    int font = 1;
    // Read on each call, so the second placement follows the ids stored by then. The font id only
    // completes the call, as the fonts have no scrolled list.
    DataManager::instance->GetGameThemeType(back, button, font);
    m_parts.BackContent->SetScrollingEnabled(scrollable);
    m_parts.BackContent->SetOffset(BackListOffset(back));
    m_parts.ButtonContent->SetScrollingEnabled(scrollable);
    m_parts.ButtonContent->SetOffset(ButtonListOffset(button));
}

void ThemeDialog::InitThemeDialogShow() {
    m_parts.TitleText->SetText(LanguageManager::instance->GetTextById(kTitleId));
    m_parts.FontText->SetText(LanguageManager::instance->GetTextById(kFontCaptionId));
    int back = 0;
    int button = 0;
    int font = 1;
    DataManager::instance->GetGameThemeType(back, button, font);
    ShowMark(m_parts.BackChooseObjects, back);
    ShowMark(m_parts.FontChooseObjects, font);
    ShowMark(m_parts.ButtonChooseObjects, button);

    // With no query set, the preview shows the ordinary look.
    const bool orlam = m_isOrlamGame && m_isOrlamGame();
    m_parts.Back_1_Image->SetPicture(orlam ? m_parts.Orlam_1_Sprites : m_parts.NoOrlam_1_Sprites);
    m_parts.Frame_1_Image->SetPicture(orlam ? m_parts.Orlam_1_Frame : m_parts.NoOrlam_1_Frame);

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
    // Stored before Redraw, because the hook draws from the stored themes and is not given the
    // index.
    DataManager::instance->SetThemeBackId(index);
    ShowMark(m_parts.BackChooseObjects, index);
    Redraw();
}

void ThemeDialog::OnFontThemeButtonClick(int index) {
    AudioManager::PlayClick();
    DataManager::instance->SetThemeFontId(index);
    ShowMark(m_parts.FontChooseObjects, index);
    Redraw();
}

void ThemeDialog::OnButtonThemeButtonClick(int index) {
    AudioManager::PlayClick();
    DataManager::instance->SetThemeButtonId(index);
    ShowMark(m_parts.ButtonChooseObjects, index);
    Redraw();
}

void ThemeDialog::OnBack() {
    OnCloseButtonClick();
}

} // namespace Quenbrook
