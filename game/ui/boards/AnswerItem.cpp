#include "game/ui/boards/AnswerItem.h"

#include <cmath>
#include <utility>

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/events/EnumEvent.h"
#include "game/foundation/events/EnumEventSystem.h"
#include "game/foundation/events/TaskKind.h"
#include "game/services/SdkManager.h"
#include "game/ui/boards/AnswerBoard.h"
#include "game/ui/boards/QuestionBoard.h"

namespace Quenbrook {

namespace {

void PlayEffect(AudioEffect effect) {
    if (AudioManager::instance) {
        AudioManager::instance->PlayAudioEffect(effect);
    }
}

PropType PropOf(bool isRight) {
    return isRight ? PropType::Hint : PropType::Delete;
}

} // namespace

void AnswerItem::RefreshNormalShow() {
    if (!m_pBoard) {
        return;
    }
    if (ImgSelf) {
        ImgSelf->SetPicture(m_pBoard->GetAnswerButtonSprite(ButtonType::Normal));
    }
    if (ImgHtip) {
        ImgHtip->SetPicture(m_pBoard->GetAnswerButtonSprite(ButtonType::Light));
    }
    if (TextAnswer && DataManager::instance) {
        Color text, outline;
        DataManager::instance->GetGamrThemeFontColor(text, outline);
        TextAnswer->SetColor(text);
        TextAnswer->SetOutline(outline, TextAnswer->OutlineWidth());
    }
}

void AnswerItem::Init(const std::string& sWord, bool bRight) {
    m_flip.Kill();
    SetFlipAngle(0);
    if (ImgHtipCanvasGroup) {
        ImgHtipCanvasGroup->SetActive(true);
        ImgHtipCanvasGroup->SetAlpha(0.0f);
    }
    RefreshNormalShow();
    if (BtSelf) {
        BtSelf->SetInteractable(true);
    }
    if (TextAnswer) {
        TextAnswer->SetText(sWord);
    }
    m_sWord = sWord;
    m_bRight = bRight;
    m_bHint = false;
    if (ImgSelf) {
        ImgSelf->SetColor(Color::White());
    }
}

void AnswerItem::PlayPopIn(float fDelayTime) {
    m_popIn.Kill();
    Node& node = GetNode();
    node.SetLocalScale(0.0f);
    m_popIn = Tweens::NewSequence();
    m_popIn.Insert(fDelayTime, Tweens::Scale(node, 0.95f, AnswerBoard::kPopInGrow))
        .Insert(fDelayTime + AnswerBoard::kPopInGrow,
                Tweens::Scale(node, kRestScale, AnswerBoard::kPopInSettle).SetEase(Ease::InOutCubic))
        .SetLink(node);
}

void AnswerItem::SetFlipAngle(float degrees) {
    m_flipAngle = degrees;
    Vec2 scale = GetNode().LocalScale();
    scale.y = kRestScale * std::cos(degrees * 3.14159265358979f / 180.0f);
    GetNode().SetLocalScale(scale);
}

void AnswerItem::OnClickBtAnswer() {
    if (!m_pBoard || m_pBoard->IsAnswered()) {
        return;
    }
    m_pBoard->MarkAnswered();
    const AnswerBoardActions& actions = m_pBoard->Actions;
    Node& node = GetNode();

    if (actions.StopTimer) {
        actions.StopTimer();
    }
    if (m_bRight) {
        if (actions.IsNormalGuide && actions.IsNormalGuide() && DataManager::instance) {
            EnumEventSystem::SendEvent(EnumEvent::GuideStep,
                                       EventArgs(DataManager::instance->GuideNormalStep()));
        }
        if (actions.AddFaith) {
            actions.AddFaith(node, m_pBoard->RightFaith);
        }
    }

    m_pBoard->SetAllAnswerClock();
    if (ImgSelf) {
        ImgSelf->SetPicture(m_pBoard->GetAnswerButtonSprite(ButtonType::Between));
    }

    // The flip starts from rest even when the tap came during the pop-in.
    m_popIn.Complete();
    node.SetLocalScale(kRestScale);
    const bool right = m_bRight;
    auto angle = [this] { return m_flipAngle; };
    auto setAngle = [this](float a) { SetFlipAngle(a); };
    m_flip = Tweens::NewSequence();
    m_flip.AppendInterval(kBetweenWait)
        .Append(Tweens::Float(angle, setAngle, 90.0f, kHalfFlip, node.Life()))
        .AppendCallback([this, right] {
            if (ImgSelf) {
                ImgSelf->SetPicture(
                    m_pBoard->GetAnswerButtonSprite(right ? ButtonType::Right : ButtonType::Wrong));
            }
        })
        .Append(Tweens::Float(angle, setAngle, 0.0f, kHalfFlip, node.Life()))
        .AppendInterval(kVerdictWait)
        .AppendCallback([this, right] {
            if (m_pBoard->Actions.Verdict) {
                m_pBoard->Actions.Verdict(right);
            }
        })
        .SetLink(node);

    if (right) {
        PlayEffect(AudioEffect::Right);
        // The level scene's diamond reward pays the diamonds with its flight; without it the
        // board pays them, so a right answer is paid exactly once either way.
        if (actions.RightDiamondFlight) {
            actions.RightDiamondFlight(node, AnswerBoard::kRightDiamonds);
        } else if (DataManager::instance) {
            DataManager::instance->AddDiamond(AnswerBoard::kRightDiamonds);
        }
        m_pBoard->SetAllWrongDark();
    } else {
        PlayEffect(AudioEffect::Wrong);
    }

    if (QuestionBoard::instance) {
        QuestionBoard::instance->ShowStates(right);
    }
}

bool AnswerItem::ConsumeHint(bool isRight) {
    DataManager* data = DataManager::instance;
    if (!data) {
        return false;
    }
    const int owned = isRight ? data->PropHint() : data->PropDeleteAnswer();
    if (owned > 0) {
        if (isRight) {
            data->SetPropHint(owned - 1);
        } else {
            data->SetPropDeleteAnswer(owned - 1);
        }
        SdkManager::instance->LogEvent("asset:cost", std::to_string(static_cast<int>(PropOf(isRight))), 1);
        return true;
    }
    const int price = isRight ? data->PropHintCost() : data->PropDeleteCost();
    if (data->Diamond() < price) {
        return false;
    }
    data->AddDiamond(-price);
    if (m_pBoard && m_pBoard->Actions.RefreshHead) {
        m_pBoard->Actions.RefreshHead();
    }
    return true;
}

void AnswerItem::ApplyPropLook(bool isRight) {
    m_bHint = true;
    if (ImgSelf) {
        ImgSelf->SetColor(Color{1, 1, 1, kHintAlpha});
    }
    if (isRight) {
        OnClickBtAnswer();
    } else if (TextAnswer) {
        TextAnswer->SetAlpha(kHintAlpha);
    }
}

void AnswerItem::HintSelf(std::function<void()> end, bool isRight) {
    if (ConsumeHint(isRight)) {
        if (m_pBoard && m_pBoard->Actions.DailyPropAdd) {
            m_pBoard->Actions.DailyPropAdd();
        }
        EnumEventSystem::SendEvent(TaskEvent::TaskDone, EventArgs(TaskKind::NormalUseProp));
        if (end) {
            end();
        }
        ApplyPropLook(isRight);
        return;
    }

    DataManager* data = DataManager::instance;
    const PropType prop = PropOf(isRight);
    if (!data || !m_pBoard || data->GetDropAdCount(prop) <= 0 || !m_pBoard->Actions.ShowNoPropDialog) {
        return;
    }
    // A prop won by video counts for neither the faith task nor the task chain.
    LifeToken life = GetNode().Life();
    m_pBoard->Actions.ShowNoPropDialog(prop, [this, life, prop, isRight, end = std::move(end)] {
        if (life.expired() || !DataManager::instance) {
            return;
        }
        DataManager::instance->MinusDropAdCount(prop);
        if (end) {
            end();
        }
        ApplyPropLook(isRight);
    });
}

} // namespace Quenbrook
