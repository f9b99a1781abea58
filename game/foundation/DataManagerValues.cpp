// The persisted properties of DataManager: each one a read or a write of its entry in the table.
#include "game/foundation/DataManager.h"
#include "game/foundation/store/PlayerValues.h"

namespace Quenbrook {

namespace V = PlayerValues;

int DataManager::Diamond() const {
    return m_values.Read(V::Diamond);
}
void DataManager::SetDiamond(int value) {
    m_values.Write(V::Diamond, value);
}
int DataManager::PropHint() const {
    return m_values.Read(V::PropHint);
}
void DataManager::SetPropHint(int value) {
    m_values.Write(V::PropHint, value);
}
int DataManager::PropTime() const {
    return m_values.Read(V::PropTime);
}
void DataManager::SetPropTime(int value) {
    m_values.Write(V::PropTime, value);
}
int DataManager::PropDeleteAnswer() const {
    return m_values.Read(V::PropDeleteAnswer);
}
void DataManager::SetPropDeleteAnswer(int value) {
    m_values.Write(V::PropDeleteAnswer, value);
}
int DataManager::CurrentChapter() const {
    return m_values.Read(V::CurrentChapter);
}
void DataManager::SetCurrentChapter(int value) {
    m_values.Write(V::CurrentChapter, value);
}
int DataManager::CurrentLevel() const {
    return m_values.Read(V::CurrentLevel);
}
void DataManager::SetCurrentLevel(int value) {
    m_values.Write(V::CurrentLevel, value);
}
int DataManager::CurrentOrder() const {
    return m_values.Read(V::CurrentOrder);
}
void DataManager::SetCurrentOrder(int value) {
    m_values.Write(V::CurrentOrder, value);
}
int DataManager::PicPieces() const {
    return m_values.Read(V::PicPieces);
}
void DataManager::SetPicPieces(int value) {
    m_values.Write(V::PicPieces, value);
}
int DataManager::ChapterRewardPending() const {
    return m_values.Read(V::ChapterRewardPending);
}
void DataManager::SetChapterRewardPending(int value) {
    m_values.Write(V::ChapterRewardPending, value);
}
bool DataManager::GuideNormal() const {
    return (m_guideEnabled && !m_guideEnabled()) || m_values.Read(V::GuideNormal);
}
void DataManager::SetGuideNormal(bool value) {
    m_values.Write(V::GuideNormal, value);
}
int DataManager::GuideNormalStep() const {
    return m_values.Read(V::GuideNormalStep);
}
void DataManager::SetGuideNormalStep(int value) {
    m_values.Write(V::GuideNormalStep, value);
}
bool DataManager::GuideRateGame() const {
    return m_values.Read(V::GuideRateGame);
}
void DataManager::SetGuideRateGame(bool value) {
    m_values.Write(V::GuideRateGame, value);
}
int DataManager::DialyRewarded() const {
    return m_values.Read(V::DialyRewarded);
}
void DataManager::SetDialyRewarded(int value) {
    m_values.Write(V::DialyRewarded, value);
}
std::string DataManager::DialyRewardedTime() const {
    return m_values.Read(V::DialyRewardedTime);
}
void DataManager::SetDialyRewardedTime(const std::string& value) {
    m_values.Write(V::DialyRewardedTime, value);
}
std::string DataManager::LastHomeInterstitialTime() const {
    return m_values.Read(V::LastHomeInterstitialTime);
}
void DataManager::SetLastHomeInterstitialTime(const std::string& value) {
    m_values.Write(V::LastHomeInterstitialTime, value);
}
bool DataManager::FacebookGoldReceived() const {
    return m_values.Read(V::FacebookGoldReceived);
}
void DataManager::SetFacebookGoldReceived(bool value) {
    m_values.Write(V::FacebookGoldReceived, value);
}
bool DataManager::IsShowVideoDialog() const {
    return m_values.Read(V::IsShowVideoDialog);
}
void DataManager::SetIsShowVideoDialog(bool value) {
    m_values.Write(V::IsShowVideoDialog, value);
}
bool DataManager::GetIsFirstWeek() const {
    return m_values.Read(V::FirstWeek) == 0;
}
void DataManager::SetIsFirstWeek(int value) {
    m_values.Write(V::FirstWeek, value);
}
bool DataManager::GetDialyHeadIconState() const {
    return m_values.Read(V::DialyHeadIconState);
}
void DataManager::SetDialyHeadIconState(bool value) {
    m_values.Write(V::DialyHeadIconState, value);
}
std::string DataManager::NativeResVer() const {
    return m_values.Read(V::NativeResVer, m_settings.ResNativeVer);
}
void DataManager::SetNativeResVer(const std::string& value) {
    m_values.Write(V::NativeResVer, value);
}

} // namespace Quenbrook
