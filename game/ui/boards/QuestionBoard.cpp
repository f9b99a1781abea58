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
#include "game/ui/base/RequireParts.h"
#include "game/ui/boards/BoardPictures.h"
#include "game/ui/boards/BoardSurfaces.h"
#include "game/ui/boards/ShowImagePanel.h"

namespace Quenbrook {

QuestionBoard* QuestionBoard::instance = nullptr;

namespace {

constexpr int kTextIdRight = 15;
constexpr int kTextIdWrong = 16;
constexpr int kTextIdQuestion = 17;

std::string TextById(int id) {
    return LanguageManager::instance->GetTextById(id);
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

void QuestionBoard::SetParts(const Parts& parts) {
    RequireParts("QuestionBoard", {{"ImgBack", parts.ImgBack},
                                   {"ImageFrame", parts.ImageFrame},
                                   {"TipsImage", parts.TipsImage},
                                   {"TextTips", parts.TextTips},
                                   {"TextTips2", parts.TextTips2},
                                   {"ImageTips", parts.ImageTips},
                                   {"TextNet", parts.TextNet},
                                   {"ImgStates", parts.ImgStates},
                                   {"TextStates", parts.TextStates},
                                   {"StatesGroup", parts.CanvasGroup},
                                   {"BigImageObject", parts.BigImageObject},
                                   {"BtSelf", parts.BtSelf}});
    m_parts = parts;
}

void QuestionBoard::Start() {
    RecordLayout();
    m_parts.TextNet->SetText(LanguageManager::instance->GetTextByKey("network_1", "????"));
}

int QuestionBoard::BackTheme() const {
    int back = 0, button = 0, font = 0;
    DataManager::instance->GetGameThemeType(back, button, font);
    return back;
}

void QuestionBoard::RecordLayout() {
    if (!m_bLayoutRecorded) {
        m_imageTipsLocalPos = m_parts.ImageTips->GetNode().LocalPosition();
        m_bLayoutRecorded = true;
    }
}

void QuestionBoard::Show(float fDelay, int nOrder) {
    // The controller may show the first question before the scene's first frame.
    RecordLayout();
    m_nOrder = nOrder;
    HideStates();
    RefreshQuestionTheme();

    m_parts.TextTips->SetText("");
    m_parts.TextTips2->SetText("");
    m_parts.ImageTips->GetNode().SetActive(false);
    m_parts.TipsImage->GetNode().SetActive(false);
    m_parts.BigImageObject->SetActive(false);
    HideImagePanel();
    ++m_pictureRequest;

    Scheduler& scheduler = Engine::Instance()->GetScheduler();
    scheduler.Cancel(m_fill);
    m_fill = scheduler.Schedule(
        fDelay, [this] { InitTips(); }, GetNode().Life());
}

std::string QuestionBoard::TipsText(const std::string& question) const {
    if (!m_isShowTips) {
        return question;
    }
    return "<color=#F6E965><size=40>" + TextById(kTextIdQuestion) + ":</size></color>" + question;
}

void QuestionBoard::InitTips() {
    DataManager& data = *DataManager::instance;
    const LevelItem* item = m_questionSource
                                ? m_questionSource(m_nOrder)
                                : data.GetLevelData(data.CurrentChapter(), data.CurrentLevel(), m_nOrder);
    if (!item) {
        Log::Write("[QuestionBoard] no question for order " + std::to_string(m_nOrder));
        return;
    }
    m_parts.TextNet->GetNode().SetActive(false);

    if (item->ImageTips.empty()) {
        m_parts.BigImageObject->SetActive(false);
        m_parts.BtSelf->SetInteractable(false);
        GetNode().SetLocalPosition(kTextBoardPos);
        m_parts.TextTips2->SetText("");
        m_parts.ImageTips->GetNode().SetActive(false);
        m_parts.TextTips->SetText(TipsText(item->Tips));
        return;
    }

    m_parts.BigImageObject->SetActive(true);
    m_parts.BtSelf->SetInteractable(true);
    GetNode().SetLocalPosition(kPictureBoardPos);
    m_parts.TipsImage->GetNode().SetActive(true);
    m_parts.TextTips->SetText("");
    m_parts.TextTips2->SetText(item->Tips);
    ShowPicture(item->ImageTips);
}

void QuestionBoard::ShowPicture(const std::string& name) {
    Image& slot = *m_parts.ImageTips;
    const uint64_t request = ++m_pictureRequest;
    auto failed = [this, request] {
        if (request != m_pictureRequest) {
            return;
        }
        m_parts.ImageTips->GetNode().SetActive(true);
        m_parts.TextNet->GetNode().SetActive(true);
    };

    if (DataManager::instance->ResIsNative()) {
        std::string picture = BoardPictures::LevelImagesFolder + name;
        if (Engine::Instance()->Assets().FindPicture(picture)) {
            slot.SetPicture(picture);
            slot.GetNode().SetActive(true);
            return;
        }
        // A built-in picture that is missing reads like one that could not be fetched: the
        // question stays answerable from its text.
        Log::Write("[QuestionBoard] no built-in picture " + name);
        slot.SetPicture(m_parts.SpriteNet);
        failed();
        return;
    }

    slot.SetPicture(m_parts.SpriteNet);
    if (!m_loadLevelImage) {
        failed();
        return;
    }
    m_loadLevelImage(
        name, slot,
        [this, request] {
            if (request == m_pictureRequest) {
                m_parts.TextNet->GetNode().SetActive(false);
            }
        },
        failed);
}

void QuestionBoard::ShowStates(bool bTrue) {
    const int t = BackTheme();
    std::string picture;
    if (t == 0 && m_isOrlamGame) {
        picture = bTrue ? m_parts.Orlam_0_RightSpr : m_parts.Orlam_0_WrongSpr;
    } else {
        picture = BoardPictures::ThemeEntry(bTrue ? m_parts.RightSpr : m_parts.WrongSpr, t);
    }
    m_parts.ImgStates->SetPicture(picture);
    if (auto file = Engine::Instance()->Assets().FindPicture(picture)) {
        if (auto size = ReadPictureSize(*file)) {
            m_parts.ImgStates->GetNode().SetSize(*size);
        }
    }
    m_parts.TextStates->SetText(TextById(bTrue ? kTextIdRight : kTextIdWrong));
    m_statesFade.Kill();
    m_statesFade = Tweens::Fade(*m_parts.CanvasGroup, 1.0f, kStatesFade);
}

void QuestionBoard::HideStates() {
    m_statesFade.Kill();
    m_parts.CanvasGroup->SetAlpha(0.0f);
}

void QuestionBoard::RefreshQuestionTheme() {
    const int t = BackTheme();
    Vec2 picturePos = m_imageTipsLocalPos;
    if (t == 0 && m_isOrlamGame) {
        m_parts.ImgBack->SetPicture(m_parts.Orlam_0_BackSpr);
        m_parts.ImageFrame->SetPicture(m_parts.Orlam_0_BackFrameSpr);
        m_parts.TipsImage->SetPicture(m_parts.Orlam_0_BackQuesSpr);
        m_parts.ImgBack->SetColor(BoardSurfaces::OrlamBack());
        m_parts.TipsImage->SetColor(BoardSurfaces::OrlamQues());
        picturePos.y -= 8;
    } else {
        m_parts.ImgBack->SetPicture(BoardPictures::ThemeEntry(m_parts.BackSpr, t));
        m_parts.ImageFrame->SetPicture(BoardPictures::ThemeEntry(m_parts.BackFrameSpr, t));
        m_parts.TipsImage->SetPicture(BoardPictures::ThemeEntry(m_parts.QuesSpr, t));
        m_parts.ImgBack->SetColor(BoardSurfaces::Back(t));
        m_parts.TipsImage->SetColor(BoardSurfaces::Ques(t));
        // Themes 3 and 5 seat the picture a little lower and higher in their frames.
        if (t == 3) {
            picturePos.y -= 8;
        } else if (t == 5) {
            picturePos.y += 10;
        }
    }
    m_parts.ImageTips->GetNode().SetLocalPosition(picturePos);

    Color text, outline;
    DataManager::instance->GetGamrThemeFontColor(text, outline);
    // The texts keep the outlines they were built with: the text question's dark edge is what
    // lets the light "Pregunta:" caption read on the light boards.
    for (Text* label : {m_parts.TextTips, m_parts.TextTips2}) {
        label->SetColor(text);
    }
}

void QuestionBoard::HideImagePanel() {
    if (m_ShowImagePanel) {
        m_ShowImagePanel->Hide();
    }
}

void QuestionBoard::OnClickBigImageButton() {
    Image& picture = *m_parts.ImageTips;
    if (!m_ShowImagePanel || !picture.GetNode().IsActiveInHierarchy()) {
        return;
    }
    AudioManager::instance->PlayAudioEffect(AudioEffect::Click);
    m_ShowImagePanel->Show(picture.Picture(), picture.GetNode());
}

void QuestionBoard::SetInGuide(bool isInGuide) {
    GetNode().SetSortOrder(isInGuide ? kGuideSortOrder : kNormalSortOrder);
}

} // namespace Quenbrook
