/*
 * Sums up a finished level with its answers and the chapter's picture, then leads on to the next
 * level or the share step. Show fills the dialog from the level handed in, locks the buttons and
 * has AddPiece drop the new piece, at once or after an interstitial; the landing unlocks them.
 * When the piece count completes a picture, both buttons go and a timer leads on instead.
 * CancelPending drops the tweens and the timer, both when Show starts again and when the component
 * is disabled.
 */
#include "game/level/results/LevelCompleteDialog.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/ads/VideoType.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/level/LevelProgress.h"
#include "game/level/results/ResultUi.h"
#include "game/services/SdkManager.h"
#include "game/ui/base/RequireParts.h"
#include "game/ui/head/GoldFly.h"

namespace Quenbrook {

void LevelCompleteDialog::SetParts(const Parts& parts) {
    RequireParts("LevelCompleteDialog", {{"TextDiamond", parts.TextDiamond},
                                         {"ImgTitle", parts.ImgTitle},
                                         {"ImgBoard", parts.ImgBoard},
                                         {"ImgPic", parts.ImgPic},
                                         {"BtNext", parts.BtNext},
                                         {"BtVideo", parts.BtVideo},
                                         {"VideoDiamond", parts.VideoDiamond},
                                         {"HeadDiamond", parts.HeadDiamond},
                                         {"Particle", parts.Particle}});
    m_parts = parts;
}

// The parity of k picks the column and k < 2 the upper row, each quarter being half as wide and
// high as the picture. Piece 2 gives {0, 0.5, 0.5, 0.5}, the bottom-left one.
UvRect LevelCompleteDialog::PieceQuarter(int k) {
    return {k % 2 == 0 ? 0.0f : 0.5f, k < 2 ? 0.0f : 0.5f, 0.5f, 0.5f};
}

std::string LevelCompleteDialog::PlainPiece(int k) {
    return "Results/piece_" + std::to_string(k);
}

void LevelCompleteDialog::Show(bool bNext, LevelRef finished) {
    DataManager* data = DataManager::instance;
    SdkManager::instance->LogEvent("settlement:open");
    AudioManager::instance->PlayAudioEffect(AudioEffect::Account);
    const bool tarn = data->IsTarn();
    m_parts.BtVideo->GetNode().SetActive(tarn);
    if (m_goldFly) {
        m_goldFly->GetNode().SetActive(false);
    }
    m_parts.TextDiamond->SetText(std::to_string(data->Diamond()));
    CancelPending();
    GetNode().SetActive(true);
    GetNode().SetAsLastSibling();

    ResultUi::ScaleIn(*m_parts.ImgTitle, kTitleAt);
    ResultUi::ScaleIn(*m_parts.ImgBoard, kBoardAt);
    ResultUi::ScaleIn(*m_parts.ImgPic, kPicAt);
    if (tarn) {
        ResultUi::ScaleIn(m_parts.BtVideo->GetNode(), kButtonsAt);
    }
    Node* particle = m_parts.Particle;
    Node* next = &m_parts.BtNext->GetNode();
    ResultUi::ScaleIn(*next, kButtonsAt).OnComplete([particle, next] {
        // A completed picture has taken the button away: nothing to light up.
        if (particle && next->ActiveSelf()) {
            particle->SetActive(true);
        }
    });
    m_parts.Particle->SetActive(false);
    SetButtonsEnabled(false);

    // A chapter left behind has been looked back at.
    data->SetWillEnterNext(false);
    ShowChapterPicture(finished.Chapter);
    for (int order = 1; order <= static_cast<int>(m_parts.TextAnswers.size()); ++order) {
        Text* text = m_parts.TextAnswers[static_cast<size_t>(order - 1)];
        if (!text) {
            continue;
        }
        // The first entry of Answer is what gets shown. A missing item or an empty list clears the
        // text, so no answer of an earlier level stays behind.
        const LevelItem* item = data->GetLevelData(finished.Chapter, finished.Level, order);
        text->SetText(item && !item->Answer.empty() ? item->Answer.front() : std::string());
    }

    const int pieces = data->PicPieces();
    const bool pictureDone = pieces % kPiecesOfPicture == 0;
    const int n = NewPieceIndex(pieces);
    for (int k = 0; k < static_cast<int>(m_parts.Pieces.size()); ++k) {
        if (Node* piece = m_parts.Pieces[static_cast<size_t>(k)]) {
            // Pieces before the new one are there from the start, while the new one and those
            // after it stay hidden: n = 2 shows pieces 0 and 1. The scale is reset because a drop
            // cut short leaves its piece enlarged.
            piece->SetActive(k < n);
            piece->SetLocalScale(1.0f);
        }
    }
    bool shown = false;
    if (tarn && bNext) {
        shown = data->ShowAdInterstitial(
            [this, n, life = GetNode().Life()] {
                Log::Write("---Tarn LevelComplete Interstitial--");
                if (!life.expired()) {
                    AddPiece(n);
                }
            },
            kInterstitialPlace);
    }
    // One path starts the drop: the interstitial's callback when one was shown, otherwise this
    // call.
    if (!shown) {
        AddPiece(n);
    }

    if (bNext) {
        // Comes after the piece count was read and after SetWillEnterNext(false), so a mark set by
        // a roll-over into the next chapter isn't wiped here.
        AdvanceLevel(*data);
    }

    if (pictureDone) {
        m_parts.BtNext->GetNode().SetActive(false);
        m_parts.BtVideo->GetNode().SetActive(false);
        if (m_countChapter) {
            m_countChapter();
        }
        // Without an interstitial the piece lands at 0.85 + 0.25 = 1.1, so the full picture stands
        // for about 0.4 before this fires at 1.5.
        m_pictureDone = After(kPictureDoneAfter, [this] {
            // Copied first because hiding the node can run OnDisable, whose CancelPending cancels
            // this very call; the steps after the hiding use no member.
            std::function<void()> share = m_openShare;
            GetNode().SetActive(false);
            if (share) {
                share();
            } else {
                ResultUi::LoadScene("Main");
            }
        });
    }
}

void LevelCompleteDialog::ShowChapterPicture(int nChapter) {
    // With a share picture the pieces get the same image and differ by their quarter. Without one,
    // each gets its own tile and the default rect, which also undoes a quarter set earlier.
    const std::optional<std::string> picture = DataManager::instance->GetShareBgById(nChapter);
    for (int k = 0; k < static_cast<int>(m_parts.Pieces.size()); ++k) {
        Image* image = m_parts.Pieces[static_cast<size_t>(k)]
                           ? m_parts.Pieces[static_cast<size_t>(k)]->GetComponent<Image>()
                           : nullptr;
        if (!image) {
            continue;
        }
        image->SetPicture(picture ? *picture : PlainPiece(k));
        image->SetSourceRect(picture ? PieceQuarter(k) : UvRect{});
    }
}

void LevelCompleteDialog::AddPiece(int n) {
    // n has to be a valid index into Pieces, 0 to 3. The slot itself may be empty: the callback
    // then only unlocks the buttons.
    Node* piece = m_parts.Pieces[static_cast<size_t>(n)];
    m_pieceDrop.Kill();
    m_pieceDrop = Tweens::NewSequence();
    m_pieceDrop.SetLink(GetNode());
    m_pieceDrop.AppendInterval(kPieceAfter);
    m_pieceDrop.AppendCallback([this, piece] {
        if (!piece) {
            SetButtonsEnabled(true);
            return;
        }
        // The drop's own tween, made only now, starts from the large scale just set.
        piece->SetActive(true);
        piece->SetLocalScale(kPieceDropScale);
        m_pieceLand = Tweens::Scale(*piece, 1.0f, kPieceDrop).OnComplete([this] { SetButtonsEnabled(true); });
    });
}

void LevelCompleteDialog::SetButtonsEnabled(bool enabled) {
    for (Button* button : {m_parts.BtNext, m_parts.BtVideo}) {
        if (button) {
            button->SetInteractable(enabled);
        }
    }
}

void LevelCompleteDialog::OnClickBtNext() {
    SdkManager::instance->LogEvent("settlement:click:next");
    DataManager* data = DataManager::instance;
    // The progress has already moved on by the time of this click, so CurrentLevel is the level to
    // be played next. The scene load below doesn't depend on the outcome: it follows whether or
    // not an interstitial was shown.
    if (!data->IsTarn() && data->CurrentLevel() == kInterstitialLevel && data->CanPlayInterstitialNext()) {
        if (data->ShowCoolDownInterstitial(nullptr, kInterstitialPlace)) {
            Log::Write("---------------ChapterLevel2end--------------------");
        }
    }
    ResultUi::Click();
    ResultUi::LoadScene("Main");
}

void LevelCompleteDialog::OnClickBtVideo() {
    ResultUi::Click();
    SdkManager::instance->LogEvent("settlement:click:Tarnvideo");
    Log::Write("---Tarn LevelComplete RewardVideo--");
    DataManager* data = DataManager::instance;
    data->ShowRewardVideo(VideoType::Changzhu, [this, life = GetNode().Life()] {
        if (life.expired() || !DataManager::instance) {
            return;
        }
        m_parts.BtVideo->SetInteractable(false);
        // Booked before the flight starts; landed only redraws the totals and hides the button, so
        // a flight cut short costs no diamonds.
        DataManager::instance->AddDiamond(kVideoDiamonds);
        auto landed = [this, life] {
            if (life.expired()) {
                return;
            }
            if (m_refreshHead) {
                m_refreshHead();
            }
            m_parts.TextDiamond->SetText(std::to_string(DataManager::instance->Diamond()));
            if (m_goldFly) {
                m_goldFly->GetNode().SetActive(false);
            }
            m_parts.BtVideo->GetNode().SetActive(false);
        };
        if (!m_goldFly || !m_parts.VideoDiamond || !m_parts.HeadDiamond) {
            landed();
            return;
        }
        m_goldFly->GetNode().SetActive(true);
        m_goldFly->InitFlyGoldShow(m_parts.VideoDiamond->WorldPosition(),
                                   m_parts.HeadDiamond->WorldPosition(), landed);
    });
}

void LevelCompleteDialog::OnDisable() {
    CancelPending();
}

void LevelCompleteDialog::CancelPending() {
    m_pieceDrop.Kill();
    // This tween is made inside the drop's callback and isn't part of the sequence, so killing the
    // sequence alone would leave it running.
    m_pieceLand.Kill();
    m_pictureDone.Cancel();
}

} // namespace Quenbrook
