#include "game/level/results/LevelCompleteDialog.h"

#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/VideoType.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/level/LevelProgress.h"
#include "game/level/head/GoldFly.h"
#include "game/level/results/ResultUi.h"
#include "game/services/SdkManager.h"

namespace Quenbrook {

UvRect LevelCompleteDialog::PieceQuarter(int k) {
    return {k % 2 == 0 ? 0.0f : 0.5f, k < 2 ? 0.0f : 0.5f, 0.5f, 0.5f};
}

std::string LevelCompleteDialog::PlainPiece(int k) {
    return "Results/piece_" + std::to_string(k);
}

void LevelCompleteDialog::Show(bool bNext) {
    DataManager* data = DataManager::instance;
    if (!data) {
        return;
    }
    SdkManager::Instance().LogEvent("settlement:open");
    if (AudioManager::instance) {
        AudioManager::instance->PlayAudioEffect(AudioEffect::Account);
    }
    const bool tarn = data->IsTarn();
    if (BtVideo) {
        BtVideo->GetNode().SetActive(tarn);
    }
    if (m_goldFly) {
        m_goldFly->GetNode().SetActive(false);
    }
    if (TextDiamond) {
        TextDiamond->SetText(std::to_string(data->Diamond()));
    }
    CancelPending();
    GetNode().SetActive(true);
    GetNode().SetAsLastSibling();

    if (ImgTitle) {
        ResultUi::ScaleIn(*ImgTitle, kTitleAt);
    }
    if (ImgBoard) {
        ResultUi::ScaleIn(*ImgBoard, kBoardAt);
    }
    if (ImgPic) {
        ResultUi::ScaleIn(*ImgPic, kPicAt);
    }
    if (BtVideo && tarn) {
        ResultUi::ScaleIn(BtVideo->GetNode(), kButtonsAt);
    }
    if (BtNext) {
        Node* particle = Particle;
        Node* next = &BtNext->GetNode();
        ResultUi::ScaleIn(*next, kButtonsAt).OnComplete([particle, next] {
            // A completed picture has taken the button away: nothing to light up.
            if (particle && next->ActiveSelf()) {
                particle->SetActive(true);
            }
        });
    }
    if (Particle) {
        Particle->SetActive(false);
    }
    SetButtonsEnabled(false);

    LevelRef summary = TakeSummaryLevel(*data);
    ShowChapterPicture(summary.Chapter);
    for (int order = 1; order <= static_cast<int>(TextAnswers.size()); ++order) {
        Text* text = TextAnswers[static_cast<size_t>(order - 1)];
        if (!text) {
            continue;
        }
        const LevelItem* item = data->GetLevelData(summary.Chapter, summary.Level, order);
        text->SetText(item && !item->Answer.empty() ? item->Answer.front() : std::string());
    }

    const int pieces = data->PicPieces();
    const bool pictureDone = pieces % kPiecesOfPicture == 0;
    const int n = NewPieceIndex(pieces);
    for (int k = 0; k < static_cast<int>(Pieces.size()); ++k) {
        if (Node* piece = Pieces[static_cast<size_t>(k)]) {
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
    if (!shown) {
        AddPiece(n);
    }

    if (bNext) {
        AdvanceLevel(*data);
    }

    if (pictureDone) {
        if (BtNext) {
            BtNext->GetNode().SetActive(false);
        }
        if (BtVideo) {
            BtVideo->GetNode().SetActive(false);
        }
        if (m_countChapter) {
            m_countChapter();
        }
        m_pictureDone = Engine::Instance()->GetScheduler().Schedule(
            kPictureDoneAfter,
            [this] {
                m_pictureDone = 0;
                std::function<void()> share = m_openShare;
                GetNode().SetActive(false);
                if (share) {
                    share();
                } else {
                    ResultUi::LoadScene("Main");
                }
            },
            GetNode().Life());
    }
}

void LevelCompleteDialog::ShowChapterPicture(int nChapter) {
    const std::optional<std::string> picture = DataManager::instance->GetShareBgById(nChapter);
    for (int k = 0; k < static_cast<int>(Pieces.size()); ++k) {
        Image* image =
            Pieces[static_cast<size_t>(k)] ? Pieces[static_cast<size_t>(k)]->GetComponent<Image>() : nullptr;
        if (!image) {
            continue;
        }
        image->SetPicture(picture ? *picture : PlainPiece(k));
        image->SetSourceRect(picture ? PieceQuarter(k) : UvRect{});
    }
}

void LevelCompleteDialog::AddPiece(int n) {
    Node* piece = Pieces[static_cast<size_t>(n)];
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
    for (Button* button : {BtNext, BtVideo}) {
        if (button) {
            button->SetInteractable(enabled);
        }
    }
}

void LevelCompleteDialog::OnClickBtNext() {
    SdkManager::Instance().LogEvent("settlement:click:next");
    DataManager* data = DataManager::instance;
    if (data && !data->IsTarn() && data->CurrentLevel() == kInterstitialLevel &&
        data->CanPlayInterstitialNext()) {
        if (data->ShowCoolDownInterstitial(nullptr, kInterstitialPlace)) {
            Log::Write("---------------ChapterLevel2end--------------------");
        }
    }
    ResultUi::Click();
    ResultUi::LoadScene("Main");
}

void LevelCompleteDialog::OnClickBtVideo() {
    ResultUi::Click();
    SdkManager::Instance().LogEvent("settlement:click:Tarnvideo");
    Log::Write("---Tarn LevelComplete RewardVideo--");
    DataManager* data = DataManager::instance;
    if (!data) {
        return;
    }
    data->ShowRewardVideo(VideoType::Changzhu, [this, life = GetNode().Life()] {
        if (life.expired() || !DataManager::instance) {
            return;
        }
        if (BtVideo) {
            BtVideo->SetInteractable(false);
        }
        DataManager::instance->AddDiamond(kVideoDiamonds);
        auto landed = [this, life] {
            if (life.expired()) {
                return;
            }
            if (m_refreshHead) {
                m_refreshHead();
            }
            if (TextDiamond && DataManager::instance) {
                TextDiamond->SetText(std::to_string(DataManager::instance->Diamond()));
            }
            if (m_goldFly) {
                m_goldFly->GetNode().SetActive(false);
            }
            if (BtVideo) {
                BtVideo->GetNode().SetActive(false);
            }
        };
        if (!m_goldFly || !VideoDiamond || !HeadDiamond) {
            landed();
            return;
        }
        m_goldFly->GetNode().SetActive(true);
        m_goldFly->InitFlyGoldShow(VideoDiamond->WorldPosition(), HeadDiamond->WorldPosition(), landed);
    });
}

void LevelCompleteDialog::OnDisable() {
    CancelPending();
}

void LevelCompleteDialog::CancelPending() {
    m_pieceDrop.Kill();
    m_pieceLand.Kill();
    if (m_pictureDone != 0) {
        if (Engine* engine = Engine::Instance()) {
            engine->GetScheduler().Cancel(m_pictureDone);
        }
        m_pictureDone = 0;
    }
}

} // namespace Quenbrook
