#include "engine/anim/ClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace Quenbrook {

void ClipPlayer::Awake() {
    Node& node = GetNode();
    m_setupPose = {node.LocalPosition(), node.LocalScale(), node.LocalRotation(), node.Alpha()};
}

void ClipPlayer::AddClip(const std::string& name, float duration, Apply apply) {
    // Replacing the clip in play would leave m_pClip dangling: keep playing the new one.
    const bool replacingCurrent = m_pClip && name == m_current;
    Clip& clip = m_clips[name];
    clip = Clip{std::max(duration, 0.0f), std::move(apply)};
    if (replacingCurrent) {
        m_pClip = &clip;
    }
}

void ClipPlayer::Play(const std::string& name, bool loop, std::function<void()> onComplete) {
    auto it = m_clips.find(name);
    if (it == m_clips.end()) {
        Log::Format("[ClipPlayer] {} has no clip '{}'", GetNode().Path(), name);
        return;
    }
    m_current = name;
    m_pClip = &it->second;
    m_bLoop = loop;
    m_onComplete = loop ? std::function<void()>{} : std::move(onComplete);
    m_time = 0;
    m_bPlaying = true;
    if (m_pClip->apply) {
        m_pClip->apply(GetNode(), 0.0f);
    }
}

void ClipPlayer::Stop() {
    m_bPlaying = false;
    m_pClip = nullptr;
    m_current.clear();
    m_onComplete = {};
    m_time = 0;
}

void ClipPlayer::ResetToSetupPose() {
    Node& node = GetNode();
    node.SetLocalPosition(m_setupPose.position);
    node.SetLocalScale(m_setupPose.scale);
    node.SetLocalRotation(m_setupPose.rotation);
    node.SetAlpha(m_setupPose.alpha);
}

void ClipPlayer::Update(float deltaSeconds) {
    if (!m_bPlaying || !m_pClip) {
        return;
    }
    const Clip& clip = *m_pClip;
    m_time += deltaSeconds;
    if (m_bLoop) {
        if (clip.duration > 0.0f && m_time >= clip.duration) {
            m_time = std::fmod(m_time, clip.duration);
        }
        if (clip.apply) {
            clip.apply(GetNode(), clip.duration > 0.0f ? m_time : 0.0f);
        }
        return;
    }
    if (m_time < clip.duration) {
        if (clip.apply) {
            clip.apply(GetNode(), m_time);
        }
        return;
    }
    m_time = clip.duration;
    m_bPlaying = false;
    // The pose or the callback may play the next clip; nothing here touches the state after them.
    std::function<void()> onComplete = std::move(m_onComplete);
    m_onComplete = {};
    if (clip.apply) {
        clip.apply(GetNode(), clip.duration);
    }
    if (onComplete) {
        onComplete();
    }
}

} // namespace Quenbrook
