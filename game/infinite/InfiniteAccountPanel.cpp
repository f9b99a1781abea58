#include "game/infinite/InfiniteAccountPanel.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/foundation/text/PictureSize.h"
#include "game/infinite/InfiniteManager.h"
#include "game/services/SdkManager.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

InfiniteAccountPanel::InfiniteAccountPanel() {
    instance = this;
}

InfiniteAccountPanel::~InfiniteAccountPanel() {
    if (instance == this) {
        instance = nullptr;
    }
}

void InfiniteAccountPanel::SetParts(const Parts& parts) {
    RequireParts("InfiniteAccountPanel", {{"HighScoreObject", parts.HighScoreObject},
                                          {"HighScoreTipsImage", parts.HighScoreTipsImage},
                                          {"HighScoreText", parts.HighScoreText},
                                          {"CurrentScoreText", parts.CurrentScoreText},
                                          {"HomeText", parts.HomeText},
                                          {"NewGameText", parts.NewGameText},
                                          {"HomeButton", parts.HomeButton},
                                          {"NewGameButton", parts.NewGameButton}});
    for (const auto* row : {&parts.CurrentScoreImages, &parts.HighScoreImages, &parts.DiamondImages}) {
        if (row->size() != kDigits) {
            RequireParts("InfiniteAccountPanel", {{"a row of seven digit images", nullptr}});
        }
    }
    if (parts.NumberSprites.size() != 10) {
        RequireParts("InfiniteAccountPanel", {{"NumberSprites for the ten digits", nullptr}});
    }
    m_parts = parts;
    m_parts.HomeButton->AddListener([this] { OnHomeButtonClick(); });
    m_parts.NewGameButton->AddListener([this] { OnNewGameButtonClick(); });
}

void InfiniteAccountPanel::WriteNumber(const std::vector<Image*>& row, const std::vector<std::string>& digits,
                                       int number) {
    for (Image* image : row) {
        image->GetNode().SetActive(false);
    }
    // A number longer than the row reads as its largest, never as a cut-off.
    const std::string text = std::to_string(std::clamp(number, 0, kLargestShown));
    const size_t shown = std::min(text.size(), row.size());
    for (size_t i = 0; i < shown; ++i) {
        Node& digit = row[i]->GetNode();
        row[i]->SetPicture(digits[static_cast<size_t>(text[i] - '0')]);
        // The digits shown stand centred on their row, however many there are.
        const float offset = static_cast<float>(i) - static_cast<float>(shown - 1) * 0.5f;
        digit.SetLocalPosition({offset * digit.Size().x, digit.LocalPosition().y});
        digit.SetActive(true);
    }
}

void InfiniteAccountPanel::ShowLocalisedPicture(Image& image, int id) {
    const std::string picture = LanguageManager::instance->GetImageByID(id);
    image.SetPicture(picture);
    if (picture.empty()) {
        return;
    }
    if (auto file = Engine::Instance()->Assets().FindPicture(picture)) {
        if (auto size = ReadPictureSize(*file)) {
            image.GetNode().SetSize(*size);
        }
    }
}

void InfiniteAccountPanel::ShowAccountPanel(int currentScore, int diamondCount) {
    const LanguageManager& language = *LanguageManager::instance;
    m_parts.HomeText->SetText(language.GetTextByKey("home", LanguageManager::MissingText));
    m_parts.NewGameText->SetText(language.GetTextByKey("newgame", LanguageManager::MissingText));
    ShowLocalisedPicture(*m_parts.HighScoreTipsImage, kNewRecordPicture);
    ShowLocalisedPicture(*m_parts.HighScoreText, kBestPicture);
    ShowLocalisedPicture(*m_parts.CurrentScoreText, kScorePicture);

    bool isNewHigh = false;
    const int best = InfiniteManager::instance->GetInfiniteHighScore(currentScore, isNewHigh);
    WriteNumber(m_parts.CurrentScoreImages, m_parts.NumberSprites, currentScore);
    WriteNumber(m_parts.HighScoreImages, m_parts.NumberSprites, best);
    m_parts.HighScoreObject->SetActive(isNewHigh);
    if (isNewHigh) {
        AudioManager::instance->PlayAudioEffect(AudioEffect::InfiniteHigh);
    }
    WriteNumber(m_parts.DiamondImages, m_parts.NumberSprites, diamondCount);
    GetNode().SetActive(true);
}

void InfiniteAccountPanel::OnHomeButtonClick() {
    SdkManager::instance->LogEvent("limit:click:home");
    AudioManager::PlayClick();
    Engine::Instance()->Scenes().LoadScene("Start");
}

void InfiniteAccountPanel::OnNewGameButtonClick() {
    SdkManager::instance->LogEvent("limit:click:retry");
    AudioManager::PlayClick();
    Engine::Instance()->Scenes().LoadScene("Infinite");
}

bool InfiniteAccountPanel::TakesBackKey() const {
    return GetNode().IsActiveInHierarchy();
}

} // namespace Quenbrook
