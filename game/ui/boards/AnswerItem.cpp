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
#include "game/foundation/text/PlayerTips.h"
#include "game/services/SdkManager.h"
#include "game/ui/base/RequireParts.h"
#include "game/ui/boards/AnswerBoard.h"
#include "game/ui/boards/QuestionBoard.h"

namespace Quenbrook {

namespace {

void PlayEffect(AudioEffect effect) {
    AudioManager::instance->PlayAudioEffect(effect);
}

PropType PropOf(bool isRight) {
    return isRight ? PropType::Hint : PropType::Delete;
}

} // namespace

void AnswerItem::SetParts(const Parts& parts) {
    RequireParts("AnswerItem", {{"ImgSelf", parts.ImgSelf},
                                {"BtSelf", parts.BtSelf},
                                {"TextAnswer", parts.TextAnswer},
                                {"ImgHtip", parts.ImgHtip},
                                {"ImgHtipCanvasGroup", parts.ImgHtipCanvasGroup},
                                {"AnswerBoard", parts.Board}});
    m_parts = parts;
}

void AnswerItem::SetFace(ButtonType type) {
    Image& face = *m_parts.ImgSelf;
    Color tint = m_parts.Board->GetAnswerButtonFace(type);
    tint.a = face.GetColor().a;
    face.SetPicture(m_parts.Board->GetAnswerButtonSprite(type));
    face.SetColor(tint);
}

void AnswerItem::RefreshNormalShow() {
    SetFace(ButtonType::Normal);
    m_parts.ImgHtip->SetPicture(m_parts.Board->GetAnswerButtonSprite(ButtonType::Light));
    Color text, outline;
    DataManager::instance->GetGamrThemeFontColor(text, outline);
    Text& label = *m_parts.TextAnswer;
    label.SetColor(text);
    label.SetOutline(outline, label.OutlineWidth());
}

void AnswerItem::Init(const std::string& sWord, bool bRight) {
    m_flip.Kill();
    SetFlipAngle(0);
    m_parts.ImgHtipCanvasGroup->SetActive(true);
    m_parts.ImgHtipCanvasGroup->SetAlpha(0.0f);
    RefreshNormalShow();
    m_parts.BtSelf->SetInteractable(true);
    m_parts.TextAnswer->SetText(sWord);
    m_sWord = sWord;
    m_bRight = bRight;
    m_bHint = false;
    m_parts.ImgSelf->SetColor(m_parts.Board->GetAnswerButtonFace(ButtonType::Normal));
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
    const AnswerBoardActions& actions = m_parts.Board->Actions();
    if (actions.IsBusy && actions.IsBusy()) {
        return;
    }
    Answer({});
}

void AnswerItem::AnswerByHint(std::function<void()> done) {
    m_bHint = true;
    Answer(std::move(done));
}

void AnswerItem::Answer(std::function<void()> afterVerdict) {
    AnswerBoard& board = *m_parts.Board;
    if (board.IsAnswered()) {
        return;
    }
    board.MarkAnswered();
    const AnswerBoardActions& actions = board.Actions();
    const AnswerBoardGuide& guide = board.GuideHooks();
    Node& node = GetNode();

    if (actions.StopTimer) {
        actions.StopTimer();
    }
    if (actions.AtTap) {
        actions.AtTap(m_bRight);
    }
    if (m_bRight && actions.PaysRightAnswer) {
        board.HoldSavesUntilVerdict();
        if (guide.IsNormalGuide && guide.IsNormalGuide()) {
            EnumEventSystem::SendEvent(EnumEvent::GuideStep,
                                       EventArgs(DataManager::instance->GuideNormalStep()));
        }
        if (actions.AddFaith) {
            actions.AddFaith(node, board.RightFaith());
        }
    }

    board.SetAllAnswerClock();
    SetFace(ButtonType::Between);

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
            SetFace(right ? ButtonType::Right : ButtonType::Wrong);
            if (const auto& middle = m_parts.Board->Actions().AtFlipMiddle) {
                middle(GetNode(), right);
            }
        })
        .Append(Tweens::Float(angle, setAngle, 0.0f, kHalfFlip, node.Life()))
        .AppendInterval(kVerdictWait)
        .AppendCallback([this, right, afterVerdict = std::move(afterVerdict)] {
            AnswerBoard& answers = *m_parts.Board;
            if (const auto& verdict = answers.Actions().Verdict) {
                verdict(right);
            }
            answers.SaveAfterVerdict();
            if (afterVerdict) {
                afterVerdict();
            }
        })
        .SetLink(node);

    if (right) {
        PlayEffect(AudioEffect::Right);
        // The level scene's diamond reward pays the diamonds with its flight; without it the
        // board pays them, so a right answer is paid exactly once either way.
        // A round's points are written at the tap; it pays no diamonds.
        if (actions.PaysRightAnswer) {
            if (actions.RightDiamondFlight) {
                actions.RightDiamondFlight(node, AnswerBoard::kRightDiamonds);
            } else {
                DataManager::instance->AddDiamond(AnswerBoard::kRightDiamonds);
            }
        }
        board.SetAllWrongDark();
    } else {
        PlayEffect(AudioEffect::Wrong);
    }

    if (QuestionBoard::instance) {
        QuestionBoard::instance->ShowStates(right);
    }
}

bool AnswerItem::ConsumeHint(bool isRight) {
    DataManager& data = *DataManager::instance;
    const int owned = isRight ? data.PropHint() : data.PropDeleteAnswer();
    if (owned > 0) {
        if (isRight) {
            data.SetPropHint(owned - 1);
        } else {
            data.SetPropDeleteAnswer(owned - 1);
        }
        SdkManager::instance->LogEvent("asset:cost", std::to_string(static_cast<int>(PropOf(isRight))), 1);
        return true;
    }
    const int price = isRight ? data.PropHintCost() : data.PropDeleteCost();
    if (data.Diamond() < price) {
        return false;
    }
    data.AddDiamond(-price);
    if (const auto& refreshHead = m_parts.Board->Actions().RefreshHead) {
        refreshHead();
    }
    return true;
}

void AnswerItem::ApplyPropLook(bool isRight) {
    m_bHint = true;
    m_parts.ImgSelf->SetAlpha(kHintAlpha);
    if (isRight) {
        OnClickBtAnswer();
    } else {
        m_parts.TextAnswer->SetAlpha(kHintAlpha);
    }
}

void AnswerItem::HintSelf(std::function<void()> end, bool isRight) {
    if (ConsumeHint(isRight)) {
        if (const auto& dailyPropAdd = m_parts.Board->Actions().DailyPropAdd) {
            dailyPropAdd();
        }
        EnumEventSystem::SendEvent(TaskEvent::TaskDone, EventArgs(TaskKind::NormalUseProp));
        if (end) {
            end();
        }
        ApplyPropLook(isRight);
        return;
    }

    const PropType prop = PropOf(isRight);
    const auto& showNoPropDialog = m_parts.Board->Actions().ShowNoPropDialog;
    if (DataManager::instance->GetDropAdCount(prop) <= 0) {
        PlayerTips::Float(PlayerTips::kNoPropLeft);
        return;
    }
    if (!showNoPropDialog) {
        return;
    }
    // A prop won by video counts for neither the faith task nor the task chain.
    LifeToken life = GetNode().Life();
    showNoPropDialog(prop, [this, life, prop, isRight, end = std::move(end)] {
        if (life.expired()) {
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
