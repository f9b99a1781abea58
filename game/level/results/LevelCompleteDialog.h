#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Image.h"
#include "game/foundation/ads/AdPlacements.h"
#include "game/level/LevelProgress.h"

namespace Quenbrook {

class Button;
class GoldFly;
class Node;
class Text;

// The summary of a finished level: its three right answers, the picture's pieces with the new
// one dropping into place, and the way on to the next level. A completed picture leads on by
// itself after a moment. The picture is the chapter's own (its share picture), each piece one
// quarter of it: top-left, top-right, bottom-left, bottom-right. There is no close button, so the
// back key leaves the dialog as it is.
class LevelCompleteDialog : public Component, public BackKeyTarget {
public:
    // --- scene references: the scene builder hands them over once
    struct Parts {
        Text* TextDiamond = nullptr;
        Node* ImgTitle = nullptr;
        Node* ImgBoard = nullptr;
        Node* ImgPic = nullptr;
        std::array<Text*, 3> TextAnswers{};
        std::array<Node*, 4> Pieces{};
        Button* BtNext = nullptr;
        Button* BtVideo = nullptr;
        Node* VideoDiamond = nullptr;
        Node* HeadDiamond = nullptr;
        Node* Particle = nullptr;
    };
    // Every part not marked optional is required; a missing one stops the program with its name.
    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }
    void SetGoldFly(GoldFly& fly) { m_goldFly = &fly; }
    GoldFly* GetGoldFly() const { return m_goldFly; }

    static constexpr float kTitleAt = 0.05f;
    static constexpr float kBoardAt = 0.15f;
    static constexpr float kPicAt = 0.25f;
    static constexpr float kButtonsAt = 0.35f;
    static constexpr float kPieceAfter = 0.85f;
    static constexpr float kPieceDropScale = 3.0f;
    static constexpr float kPieceDrop = 0.25f;
    static constexpr float kPictureDoneAfter = 1.5f;
    static constexpr int kVideoDiamonds = 50;
    // The level whose finish makes the next button try an interstitial (the chapter's half-way).
    static constexpr int kInterstitialLevel = 3;
    static constexpr const char* kInterstitialPlace = AdPlacements::kInterstitial;

    // A completed picture counts one chapter for the daily faith task, and then opens the share
    // screen; both are connected by their own work. Without a share screen the next level loads.
    void SetCountChapter(std::function<void()> count) { m_countChapter = std::move(count); }
    void SetOpenShare(std::function<void()> open) { m_openShare = std::move(open); }
    // Redraws the head-up display after diamonds landed.
    void SetRefreshHead(std::function<void()> refresh) { m_refreshHead = std::move(refresh); }

    // The quarter of the chapter's picture piece K shows.
    static UvRect PieceQuarter(int k);
    // What piece K shows when the chapter has no picture: a tile of the plain landscape.
    static std::string PlainPiece(int k);

    // Sums up the level just finished. With bNext the summary is the level's own and moves the
    // progress past it; without, a chapter reward has already moved on, and the summary is of the
    // level it recorded before it did. The level is always handed in: after a skip the chapter
    // reward falls in mid-chapter, where the stored progress would show the next level's answers.
    void Show(bool bNext, LevelRef finished);
    void OnClickBtNext();
    void OnClickBtVideo();

protected:
    void OnDisable() override;

private:
    Parts m_parts;
    GoldFly* m_goldFly = nullptr;
    void ShowChapterPicture(int nChapter);
    void AddPiece(int n);
    void SetButtonsEnabled(bool enabled);
    void CancelPending();

    std::function<void()> m_countChapter;
    std::function<void()> m_openShare;
    std::function<void()> m_refreshHead;
    DelayedCall m_pictureDone;
    Sequence m_pieceDrop;
    Tween m_pieceLand;
};

} // namespace Quenbrook
