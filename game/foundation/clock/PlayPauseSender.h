#pragma once

namespace Quenbrook {

// A stopper that holds the question clock over the event bus: Pause sends PlayPause [1] and
// Resume PlayPause [0], each with this sender's number, so that its resume gives back its own
// hold and never another stopper's. A sender that ends while paused resumes first.
class PlayPauseSender {
public:
    PlayPauseSender();
    ~PlayPauseSender();
    PlayPauseSender(const PlayPauseSender&) = delete;
    PlayPauseSender& operator=(const PlayPauseSender&) = delete;

    void Pause();
    void Resume();
    bool IsPaused() const { return m_bPaused; }
    int Id() const { return m_id; }

private:
    int m_id;
    bool m_bPaused = false;
};

} // namespace Quenbrook
