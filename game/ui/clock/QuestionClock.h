#pragma once

namespace Quenbrook {

// The countdown of the question being played, as the dialogs that cover play see it. The scene
// that plays questions registers its clock while it lives; outside such a scene there is none.
class QuestionClock {
public:
    // The clock of the scene now playing, or null.
    static QuestionClock* Current() { return s_current; }

    virtual void SetTimeStatus(bool bRunning) = 0;
    virtual bool IsRunning() const = 0;

protected:
    QuestionClock() = default;
    ~QuestionClock() = default;
    QuestionClock(const QuestionClock&) = delete;
    QuestionClock& operator=(const QuestionClock&) = delete;

    // Called by the clock itself when its scene starts and ends.
    void Register() { s_current = this; }
    void Unregister() {
        if (s_current == this) {
            s_current = nullptr;
        }
    }

private:
    static inline QuestionClock* s_current = nullptr;
};

} // namespace Quenbrook
