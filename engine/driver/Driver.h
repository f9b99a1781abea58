#pragma once

#include <chrono>

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Quenbrook {

class Engine;
class Node;

// What the driver asks of the layers above the engine.
struct DriverHooks {
    // Renders the current frame offscreen to a PNG; fills width and height, or an error.
    std::function<bool(const std::filesystem::path&, int& width, int& height, std::string& error)> shot;
    // A key press, by name ("Escape").
    std::function<bool(const std::string& name)> key;
    // Analytics calls since the previous call, as {"service","name","fields"} objects.
    std::function<nlohmann::json()> takeEvents;
    // Sets whether the ad network has an ad of a kind ready; an error text when it cannot.
    std::function<std::optional<std::string>(const std::string& kind, bool ready)> ads;
    // Effects played since the previous call, and the music now.
    std::function<std::vector<std::string>()> takeEffects;
    std::function<std::optional<std::string>()> currentMusic;
};

// The automation protocol: one command a line in, one JSON line out. No real time passes;
// simulated time moves only on `wait`, `waitfor` and the steps of a drag or a scroll.
class Driver {
public:
    // Real time a transfer in flight may take before the next simulated frame goes on without it.
    static constexpr std::chrono::milliseconds kTransferBudget{10000};

    // `earlierLines` are log lines written before the driver came up (the start-up's): the first
    // `log` answers them too.
    Driver(Engine& engine, DriverHooks hooks, int fps, std::vector<std::string> earlierLines = {});
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Runs one command and returns its answer (without the newline).
    std::string Execute(const std::string& line);
    bool QuitRequested() const { return m_bQuit; }
    // Reads commands until `quit` or the end of input; returns the exit status.
    int Run(std::istream& in, std::ostream& out);

    // Steps whole frames.
    void Advance(int frames);
    double SimulatedSeconds() const;

private:
    using Json = nlohmann::json;
    // One command: its name and its handler, which parses the rest of the line itself.
    using Handler = Json (Driver::*)(const std::string& rest);
    struct Command {
        const char* name;
        Handler run;
    };
    static const std::vector<Command>& Commands();

    Json Dispatch(const std::string& command, const std::string& rest);
    Json Wait(const std::string& rest);
    Json WaitFor(const std::string& rest);
    Json Tap(const std::string& rest);
    Json Get(const std::string& rest);
    Json DragToPoint(const std::string& rest);
    Json DragToObject(const std::string& rest);
    Json Drag(Node& node, float x, float y);
    Json Scroll(const std::string& rest);
    Json Type(const std::string& rest);
    Json Exists(const std::string& rest);
    Json Tree(const std::string& rest);
    Json Scene(const std::string& rest);
    Json Pref(const std::string& rest);
    Json SetPref(const std::string& rest);
    Json Events(const std::string& rest);
    Json LogLines(const std::string& rest);
    Json Sounds(const std::string& rest);
    Json Clock(const std::string& rest);
    Json Net(const std::string& rest);
    Json Ads(const std::string& rest);
    Json Key(const std::string& rest);
    Json DeepLink(const std::string& rest);
    Json Shot(const std::string& rest);
    Json Quit(const std::string& rest);
    Node* Find(const std::string& query);

    Engine& m_engine;
    DriverHooks m_hooks;
    int m_fps;
    int64_t m_frames = 0;
    bool m_bQuit = false;
    int m_logSink = 0;
    std::vector<std::string> m_logLines;
};

} // namespace Quenbrook
