#include "game/faith/panel/FaithTaskPanel.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/faith/FaithManager.h"
#include "game/faith/panel/FaithPanelRules.h"
#include "game/faith/panel/FaithPanelSounds.h"
#include "game/foundation/events/FaithEventManager.h"
#include "game/foundation/text/TextOf.h"
#include "game/services/SdkManager.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

namespace {

struct RowTexts {
    const char* NameKey;
    const char* NameFallback;
    const char* DescKey;
    const char* DescFallback;
};

RowTexts TextsOf(FaithTaskType type) {
    switch (type) {
    case FaithTaskType::DailyOnline:
        return {"faith_task_5", "Cumulative online time", "faith_task_5_1",
                "Cumulative online time {0} minutes"};
    case FaithTaskType::DailyChapter:
        return {"faith_task_6", "Cumulatively completed Chapter", "faith_task_6_1",
                "Cumulatively complete {0} Chapters"};
    case FaithTaskType::DailyProp:
        return {"faith_task_7", "Accumulative use of props", "faith_task_7_1", "Use {0} items in total"};
    default:
        return {"faith_task_4", "Bind to Facebook", "faith_task_4_1", "Binding Facebook for the first time"};
    }
}

// A claim or sign-in button: clickable, and wearing the enabled picture, or neither.
void SetButtonEnabled(Button& button, const FaithTaskPictures& pictures, bool enabled) {
    button.SetInteractable(enabled);
    if (Image* picture = button.GetNode().GetComponent<Image>()) {
        picture->SetPicture(pictures.ButtonSpriteList[enabled ? 0 : 1]);
    }
}

std::string Reward(int amount) {
    return fmt::format("+{0}", amount);
}

} // namespace

void FaithTaskItem::SetParts(const Parts& parts, const FaithTaskPictures* pictures) {
    RequireParts("FaithTaskItem", {{"IconImage", parts.IconImage},
                                   {"NameText", parts.NameText},
                                   {"DescText", parts.DescText},
                                   {"GotButton", parts.GotButton},
                                   {"GotText", parts.GotText}});
    m_parts = parts;
    m_pictures = pictures;
}

void FaithTaskItem::Show(const FaithTaskData& data) {
    m_faithTaskData = data;
    const int icon = std::clamp(static_cast<int>(data.Type), 0, 4);
    m_parts.IconImage->SetPicture(m_pictures->TaskIconSpriteList[static_cast<size_t>(icon)]);
    const RowTexts texts = TextsOf(data.Type);
    m_parts.NameText->SetText(TextOf(texts.NameKey, texts.NameFallback));
    // The fallback carries its own place for the condition; a localized text marks it with "X".
    const std::string fallback = data.Type == FaithTaskType::BindFacebook
                                     ? std::string(texts.DescFallback)
                                     : fmt::format(fmt::runtime(texts.DescFallback), data.Condition);
    m_parts.DescText->SetText(
        FaithPanelRules::FillCondition(TextOf(texts.DescKey, fallback), data.Condition));
    m_parts.GotText->SetText(Reward(data.Reward));
    EnableGotButton(data.Status == 1);
    GetNode().SetActive(true);
}

void FaithTaskItem::Hide() {
    GetNode().SetActive(false);
}

void FaithTaskItem::EnableGotButton(bool enabled) {
    SetButtonEnabled(*m_parts.GotButton, *m_pictures, enabled);
}

void FaithTaskItem::OnClickGotButton() {
    FaithPanelSounds::Play(FaithAudioType::Tap);
    FaithManager& faith = *FaithManager::Instance;
    switch (m_faithTaskData.Type) {
    case FaithTaskType::DailyOnline:
        faith.GainDailyOnlineReward();
        break;
    case FaithTaskType::DailyChapter:
        faith.GainDailyChapterReward();
        break;
    case FaithTaskType::DailyProp:
        faith.GainDailyPropReward();
        break;
    case FaithTaskType::BindFacebook:
        faith.GainBindFacebookReward();
        break;
    default:
        break;
    }
    EnableGotButton(false);
    FaithEventManager::SendEvent(FaithEventEnum::FaithTask);
}

void FaithTaskPanel::SetParts(const Parts& parts, const FaithTaskPictures* pictures,
                              std::function<void()> closed) {
    RequireParts("FaithTaskPanel", {{"TitleText", parts.TitleText},
                                    {"SignInButton", parts.SignInButton},
                                    {"SignInText", parts.SignInText}});
    m_parts = parts;
    m_pictures = pictures;
    m_closed = std::move(closed);
}

void FaithTaskPanel::Show() {
    m_parts.SignInText->SetText(TextOf("faith_task_1", LanguageManager::MissingText));
    RefreshSignIn();
    RefreshTaskList();
    ShowWithAction();
}

void FaithTaskPanel::RefreshSignIn() {
    FaithManager& faith = *FaithManager::Instance;
    const FaithDataConfig* config = faith.GetFaithDataConfig();
    const int signed_ = faith.SignInDays();
    for (size_t i = 0; i < m_parts.SignInImageList.size(); ++i) {
        const bool listed = config && i < config->FaithTask.SignInList.size();
        m_parts.SignInTextList[i]->SetText(listed ? Reward(config->FaithTask.SignInList[i]) : std::string());
        m_parts.SignInImageList[i]->SetPicture(
            m_pictures->SignInSpriteList[static_cast<int>(i) < signed_ ? 1 : 0]);
    }
    EnableSignInButton(faith.CanSignIn());
}

void FaithTaskPanel::EnableSignInButton(bool enabled) {
    SetButtonEnabled(*m_parts.SignInButton, *m_pictures, enabled);
}

void FaithTaskPanel::OnClickSignInButton() {
    FaithPanelSounds::Play(FaithAudioType::Tap);
    FaithManager::Instance->SignIn();
    RefreshSignIn();
    if (SdkManager::instance) {
        SdkManager::instance->LogEvent("tree:daily:signin");
    }
}

void FaithTaskPanel::RefreshTaskList() {
    const std::vector<FaithTaskData> rows = FaithManager::Instance->GetFaithTaskList();
    for (size_t i = 0; i < m_parts.TaskItemList.size(); ++i) {
        if (i < rows.size()) {
            m_parts.TaskItemList[i]->Show(rows[i]);
        } else {
            m_parts.TaskItemList[i]->Hide();
        }
    }
}

void FaithTaskPanel::OnClickCloseButton() {
    if (!IsSettled()) {
        return;
    }
    FaithPanelSounds::Play(FaithAudioType::Tap);
    OnClickBtClose();
    if (m_closed) {
        m_closed();
    }
}

void FaithTaskPanel::HandleEventCallback(int key, const EventParams& /*params*/) {
    if (key == static_cast<int>(FaithEventEnum::FaithTask)) {
        RefreshTaskList();
    }
}

void FaithTaskPanel::OnEnable() {
    FaithBasePanel::OnEnable();
    FaithEventManager::RegisterEvent(
        FaithEventEnum::FaithTask,
        EventListener::Make(this, &FaithTaskPanel::HandleEventCallback, GetNode().Life()));
}

void FaithTaskPanel::OnDisable() {
    FaithEventManager::UnRegisterEvent(FaithEventEnum::FaithTask,
                                       EventListener::Make(this, &FaithTaskPanel::HandleEventCallback));
    FaithBasePanel::OnDisable();
}

} // namespace Quenbrook
