#include "game/ui/boards/QuestionBoard.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/foundation/text/PictureSize.h"
#include "game/ui/boards/BoardPictures.h"
#include "game/ui/boards/ShowImagePanel.h"

namespace Quenbrook {

QuestionBoard* QuestionBoard::instance = nullptr;

namespace {

constexpr int kTextIdRight = 15;
constexpr int kTextIdWrong = 16;
constexpr float kThemeOutlineWidth = 2.0f;
constexpr int kTextIdQuestion = 17;

std::string TextById(int id) {
    return LanguageManager::instance ? LanguageManager::instance->GetTextById(id)
                                     : LanguageManager::MissingText;
}

const std::string& Entry(const std::vector<std::string>& list, int index) {
    static const std::string none;
    if (list.empty()) {
        return none;
    }
    // A stored theme past the list (content with fewer themes) takes the last one.
    return list[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

void SetPicture(Image* slot, const std::string& picture) {
    if (slot) {
        slot->SetPicture(picture);
    }
}

void SetActive(Node* node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

template <typename T> void SetActive(T* component, bool active) {
    if (component) {
        component->GetNode().SetActive(active);
    }
}

} // namespace

QuestionBoard::QuestionBoard() {
    instance = this;
}

QuestionBoard::~QuestionBoard() {
    if (instance == this) {
        instance = nullptr;
    }
}

void QuestionBoard::Start() {
    RecordLayout();
    if (TextNet) {
        TextNet->SetText(LanguageManager::instance
                             ? LanguageManager::instance->GetTextByKey("network_1", "????")
                             : LanguageManager::MissingText);
    }
}

int QuestionBoard::BackTheme() const {
    int back = 0, button = 0, font = 0;
    if (DataManager::instance) {
        DataManager::instance->GetGameThemeType(back, button, font);
    }
    return back;
}

void QuestionBoard::RecordLayout() {
    if (ImageTips && !m_bLayoutRecorded) {
        m_imageTipsLocalPos = ImageTips->GetNode().LocalPosition();
        m_bLayoutRecorded = true;
    }
}

void QuestionBoard::Show(float fDelay, int nOrder) {
    // The controller may show the first question before the scene's first frame.
    RecordLayout();
    m_nOrder = nOrder;
    HideStates();
    RefreshQuestionTheme();

    if (TextTips) {
        TextTips->SetText("");
    }
    if (TextTips2) {
        TextTips2->SetText("");
    }
    SetActive(ImageTips, false);
    SetActive(TipsImage, false);
    SetActive(BigImageObject, false);
    if (m_ShowImagePanel) {
        m_ShowImagePanel->Hide();
    }
    ++m_pictureRequest;

    Scheduler& scheduler = Engine::Instance()->GetScheduler();
    scheduler.Cancel(m_fill);
    m_fill = scheduler.Schedule(
        fDelay, [this] { InitTips(); }, GetNode().Life());
}

std::string QuestionBoard::TipsText(const std::string& question) const {
    if (!IsShowTips) {
        return question;
    }
    return "<color=#F6E965><size=40>" + TextById(kTextIdQuestion) + ":</size></color>" + question;
}

void QuestionBoard::InitTips() {
    DataManager* data = DataManager::instance;
    const LevelItem* item =
        data ? data->GetLevelData(data->CurrentChapter(), data->CurrentLevel(), m_nOrder) : nullptr;
    if (!item) {
        Log::Write("[QuestionBoard] no question for order " + std::to_string(m_nOrder));
        return;
    }
    SetActive(TextNet, false);

    if (item->ImageTips.empty()) {
        SetActive(BigImageObject, false);
        if (BtSelf) {
            BtSelf->SetInteractable(false);
        }
        GetNode().SetLocalPosition(kTextBoardPos);
        if (TextTips2) {
            TextTips2->SetText("");
        }
        SetActive(ImageTips, false);
        if (TextTips) {
            TextTips->SetText(TipsText(item->Tips));
        }
        return;
    }

    SetActive(BigImageObject, true);
    if (BtSelf) {
        BtSelf->SetInteractable(true);
    }
    GetNode().SetLocalPosition(kPictureBoardPos);
    SetActive(TipsImage, true);
    if (TextTips) {
        TextTips->SetText("");
    }
    if (TextTips2) {
        TextTips2->SetText(item->Tips);
    }
    ShowPicture(item->ImageTips);
}

void QuestionBoard::ShowPicture(const std::string& name) {
    if (!ImageTips) {
        return;
    }
    const uint64_t request = ++m_pictureRequest;
    auto failed = [this, request] {
        if (request != m_pictureRequest) {
            return;
        }
        SetActive(ImageTips, true);
        SetActive(TextNet, true);
    };

    if (DataManager::instance && DataManager::instance->ResIsNative()) {
        std::string picture = BoardPictures::LevelImagesFolder + name;
        if (Engine::Instance()->Assets().FindPicture(picture)) {
            ImageTips->SetPicture(picture);
            SetActive(ImageTips, true);
            return;
        }
        // A built-in picture that is missing reads like one that could not be fetched: the
        // question stays answerable from its text.
        Log::Write("[QuestionBoard] no built-in picture " + name);
        ImageTips->SetPicture(SpriteNet);
        failed();
        return;
    }

    ImageTips->SetPicture(SpriteNet);
    if (!m_loadLevelImage) {
        failed();
        return;
    }
    m_loadLevelImage(
        name, *ImageTips,
        [this, request] {
            if (request == m_pictureRequest) {
                SetActive(TextNet, false);
            }
        },
        failed);
}

void QuestionBoard::ShowStates(bool bTrue) {
    const int t = BackTheme();
    std::string picture;
    if (t == 0 && isOrlamGame) {
        picture = bTrue ? Orlam_0_RightSpr : Orlam_0_WrongSpr;
    } else {
        picture = Entry(bTrue ? RightSpr : WrongSpr, t);
    }
    if (ImgStates) {
        ImgStates->SetPicture(picture);
        if (auto file = Engine::Instance()->Assets().FindPicture(picture)) {
            if (auto size = ReadPictureSize(*file)) {
                ImgStates->GetNode().SetSize(*size);
            }
        }
    }
    if (TextStates) {
        TextStates->SetText(TextById(bTrue ? kTextIdRight : kTextIdWrong));
    }
    if (m_canvasGroup) {
        m_statesFade.Kill();
        m_statesFade = Tweens::Fade(*m_canvasGroup, 1.0f, kStatesFade);
    }
}

void QuestionBoard::HideStates() {
    m_statesFade.Kill();
    if (m_canvasGroup) {
        m_canvasGroup->SetAlpha(0.0f);
    }
}

void QuestionBoard::RefreshQuestionTheme() {
    const int t = BackTheme();
    Vec2 picturePos = m_imageTipsLocalPos;
    if (t == 0 && isOrlamGame) {
        SetPicture(ImgBack, Orlam_0_BackSpr);
        SetPicture(ImageFrame, Orlam_0_BackFrameSpr);
        SetPicture(TipsImage, Orlam_0_BackQuesSpr);
        picturePos.y -= 8;
    } else {
        SetPicture(ImgBack, Entry(BackSpr, t));
        SetPicture(ImageFrame, Entry(BackFrameSpr, t));
        SetPicture(TipsImage, Entry(QuesSpr, t));
        // Themes 3 and 5 seat the picture a little lower and higher in their frames.
        if (t == 3) {
            picturePos.y -= 8;
        } else if (t == 5) {
            picturePos.y += 10;
        }
    }
    if (ImageTips) {
        ImageTips->GetNode().SetLocalPosition(picturePos);
    }

    if (DataManager::instance) {
        Color text, outline;
        DataManager::instance->GetGamrThemeFontColor(text, outline);
        // The outline keeps a light text colour readable on the light boards.
        for (Text* label : {TextTips, TextTips2}) {
            if (label) {
                label->SetColor(text);
                label->SetOutline(outline, kThemeOutlineWidth);
            }
        }
    }
}

void QuestionBoard::HideImagePanel() {
    if (m_ShowImagePanel) {
        m_ShowImagePanel->Hide();
    }
}

void QuestionBoard::OnClickBigImageButton() {
    if (!m_ShowImagePanel || !ImageTips || !ImageTips->GetNode().IsActiveInHierarchy()) {
        return;
    }
    if (AudioManager::instance) {
        AudioManager::instance->PlayAudioEffect(AudioEffect::Click);
    }
    m_ShowImagePanel->Show(ImageTips->Picture(), ImageTips->GetNode());
}

void QuestionBoard::SetInGuide(bool isInGuide) {
    GetNode().SetSortOrder(isInGuide ? kGuideSortOrder : kNormalSortOrder);
}

} // namespace Quenbrook
