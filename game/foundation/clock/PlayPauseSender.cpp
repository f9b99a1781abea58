#include "game/foundation/clock/PlayPauseSender.h"

#include "game/foundation/events/EnumEventSystem.h"

namespace Quenbrook {

namespace {
// 0 is the senders that give no number.
int s_nextId = 1;
} // namespace

PlayPauseSender::PlayPauseSender() : m_id(s_nextId++) {}

PlayPauseSender::~PlayPauseSender() {
    if (m_bPaused) {
        Resume();
    }
}

void PlayPauseSender::Pause() {
    m_bPaused = true;
    EnumEventSystem::SendEvent(EnumEvent::PlayPause, EventArgs(1, m_id));
}

void PlayPauseSender::Resume() {
    // Sent even when not paused: the clock is the one to notice a resume without a pause.
    m_bPaused = false;
    EnumEventSystem::SendEvent(EnumEvent::PlayPause, EventArgs(0, m_id));
}

} // namespace Quenbrook
