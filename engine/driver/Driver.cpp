/*
 * Plays an engine from lines of text, answering each command with one line of JSON. Run reads the
 * lines, Execute splits off the first word, and Dispatch hands the rest to a handler from the
 * built-in table or from the engine's extra commands. Handlers that need frames to pass go through
 * Advance, which steps the engine by a fixed length and counts the frames; the others act at once.
 * Hooks may be unset, so each handler tests its hook before calling it. Log lines gather through a
 * sink until the log command takes them.
 */
#include "engine/driver/Driver.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <limits>
#include <mutex>
#include <ostream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/driver/NodeQuery.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Quenbrook {

namespace {

using Json = nlohmann::json;

// Guards m_logLines, which the sink appends to and LogLines empties. Being file-wide, it is shared
// by all Driver objects.
std::mutex g_logMutex;

Json Fail(const std::string& error) {
    return {{"ok", false}, {"error", error}};
}
Json Ok() {
    return {{"ok", true}};
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) {
        return "";
    }
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Splits at any whitespace, so commands built on it take a query of one word only; tap, get,
// exists and tree pass on their whole rest and can take a query with spaces.
std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> words;
    std::string w;
    while (in >> w) {
        words.push_back(w);
    }
    return words;
}

// The whole string must be a number: "12x" is refused for what strtod leaves over, and "nan" or an
// overflowing "1e999" for not being finite.
std::optional<double> ParseNumber(const std::string& s) {
    if (s.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

// Strips one pair of quotes and handles no escapes; a lone quote character stays as it is, since
// it is shorter than a pair.
std::string Unquote(const std::string& s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') {
        return s.substr(1, s.size() - 2);
    }
    return s;
}

// A span of simulated time that one command may advance: up to a week.
std::optional<double> ParseSeconds(const std::string& s) {
    // Zero is allowed, which lets a command look at the state without stepping a frame.
    auto seconds = ParseNumber(s);
    if (!seconds || *seconds < 0 || *seconds > 7 * 86400) {
        return std::nullopt;
    }
    return seconds;
}

constexpr double kWaitForDefaultSeconds = 10.0;

// Rounded for answers that a person reads: two decimals are plenty on a 720 x 1280 canvas.
double Round2(double v) {
    return std::round(v * 100.0) / 100.0;
}

} // namespace

// The earlier lines are in place before the sink is added, so what is logged from now on follows
// them in order. A frame rate of zero or less falls back to 60, which keeps the divisions by m_fps
// valid.
Driver::Driver(Engine& engine, DriverHooks hooks, int fps, std::vector<std::string> earlierLines)
    : m_engine(engine), m_hooks(std::move(hooks)), m_fps(fps > 0 ? fps : 60),
      m_logLines(std::move(earlierLines)) {
    m_logSink = Log::AddSink([this](const std::string& line) {
        std::lock_guard lock(g_logMutex);
        m_logLines.push_back(line);
    });
}

Driver::~Driver() {
    // The sink holds a pointer to this object and must go before the members it writes to.
    Log::RemoveSink(m_logSink);
}

int Driver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!m_bQuit && std::getline(in, line)) {
        // Every line is answered, a blank one too, so a client never waits on a line that had none.
        out << (Trim(line).empty() ? Fail("empty command").dump() : Execute(line)) << '\n';
        // A client on a pipe may wait for this answer before it sends the next command, so nothing
        // may stay in the buffer.
        out.flush();
    }
    // Input that ends without a quit is treated as one, so the store is saved on this way out as
    // well.
    if (!m_bQuit) {
        Execute("quit");
    }
    return 0;
}

// Splits at the first space: "  wait  2 " gives the command "wait" and the rest "2". Handlers
// therefore get their text without blanks at either end.
std::string Driver::Execute(const std::string& line) {
    std::string trimmed = Trim(line);
    size_t space = trimmed.find(' ');
    std::string command = trimmed.substr(0, space);
    std::string rest = space == std::string::npos ? "" : Trim(trimmed.substr(space + 1));
    Json answer = Dispatch(command, rest);
    // Dumped without indentation, so line breaks inside strings are escaped and the answer stays
    // on one line. Bytes that are not valid UTF-8 are replaced; the default handling would throw.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The one place here that steps the engine. It may run fewer frames than asked: it stops after the
// frame in which the platform reports a wish to quit, and runs none once m_bQuit is set.
void Driver::Advance(int frames) {
    float dt = 1.0f / static_cast<float>(m_fps);
    for (int i = 0; i < frames && !m_bQuit; ++i) {
        // Simulated time runs far ahead of real time: a transfer in flight gets to finish (within
        // its real-time budget) before the frame that would see it, so sessions replay the same.
        m_engine.Http().WaitForInFlight(kTransferBudget);
        m_engine.Step(dt);
        ++m_frames;
        if (m_engine.GetPlatform().QuitRequested()) {
            break;
        }
    }
}

double Driver::SimulatedSeconds() const {
    return static_cast<double>(m_frames) / m_fps;
}

// Asks for the scene roots on each call, so the answer follows objects made or removed since the
// last one. Callers treat null as not found.
Node* Driver::Find(const std::string& query) {
    return FindByQuery(m_engine.Scenes().Roots(), query);
}

// Ties each command word to its member function. A new built-in command needs an entry here as
// well as its handler; the table is built once, on first use.
const std::vector<Driver::Command>& Driver::Commands() {
    // clang-format off
    static const std::vector<Command> commands = {
        {"wait", &Driver::Wait},
        {"waitfor", &Driver::WaitFor},
        {"tap", &Driver::Tap},
        {"get", &Driver::Get},
        {"drag", &Driver::DragToPoint},
        {"dragto", &Driver::DragToObject},
        {"scroll", &Driver::Scroll},
        {"type", &Driver::Type},
        {"exists", &Driver::Exists},
        {"tree", &Driver::Tree},
        {"scene", &Driver::Scene},
        {"pref", &Driver::Pref},
        {"setpref", &Driver::SetPref},
        {"events", &Driver::Events},
        {"log", &Driver::LogLines},
        {"sounds", &Driver::Sounds},
        {"clock", &Driver::Clock},
        {"net", &Driver::Net},
        {"ads", &Driver::Ads},
        {"key", &Driver::Key},
        {"deeplink", &Driver::DeepLink},
        {"shot", &Driver::Shot},
        {"quit", &Driver::Quit},
    };
    // clang-format on
    return commands;
}

Json Driver::Dispatch(const std::string& command, const std::string& rest) {
    // Built-in names are tried first, so an extra command of the same name is not reached.
    for (const Command& c : Commands()) {
        if (command == c.name) {
            return (this->*c.run)(rest);
        }
    }
    if (const DriverCommands::Handler* extra = m_engine.ExtraDriverCommands().Find(command)) {
        return (*extra)(rest);
    }
    return Fail("unknown command");
}

Json Driver::Wait(const std::string& rest) {
    auto seconds = ParseSeconds(rest);
    if (!seconds) {
        return Fail("usage: wait SECONDS");
    }
    // Rounds to the nearest frame: at 60 per second, 0.5 seconds are 30 frames and 0.004 seconds
    // are none. A week at that rate is 36,288,000 frames, which an int holds.
    Advance(static_cast<int>(std::llround(*seconds * m_fps)));
    return {{"ok", true}, {"t", Round2(SimulatedSeconds())}};
}

Json Driver::WaitFor(const std::string& rest) {
    auto w = Words(rest);
    std::optional<double> seconds = kWaitForDefaultSeconds;
    if (w.size() == 2) {
        // A bad number clears the default, so the check below answers with the usage text.
        seconds = ParseSeconds(w[1]);
    }
    if (w.empty() || w.size() > 2 || !seconds) {
        return Fail("usage: waitfor QUERY [SECONDS]");
    }
    const int64_t frames = std::llround(*seconds * m_fps);
    // Looks before each step and once more after the last: 0.5 seconds at 60 per second allow 30
    // frames and 31 looks. With 0 seconds it looks once and steps nothing.
    for (int64_t i = 0; !Find(w[0]); ++i) {
        // A game that asked to quit steps no further: what it waits for will not come.
        if (i == frames || m_engine.GetPlatform().QuitRequested()) {
            return Fail("timeout");
        }
        Advance(1);
    }
    return {{"ok", true}, {"t", Round2(SimulatedSeconds())}};
}

// Sends a press at the object's position and reports who took it. The hit test comes before the
// press, because the press may change what stands there. No frame is stepped, so effects that need
// one show only after a later wait.
Json Driver::Tap(const std::string& rest) {
    if (rest.empty()) {
        return Fail("usage: tap QUERY");
    }
    Node* node = Find(rest);
    if (!node) {
        return Fail("not found");
    }
    Vec2 point = node->WorldPosition();
    UiInput& input = m_engine.Input();
    Node* hit = input.HitTest(point);
    auto press = [&input, point] {
        input.PointerDown(point);
        input.PointerUp(point);
    };
    if (!hit) {
        press(); // as a player's tap on nothing: it may still close what waits for any touch
        return {{"ok", false}, {"error", "blocked"}, {"by", nullptr}};
    }
    Node* receiver = UiInput::ClickReceiver(hit);
    Node* taker = receiver ? receiver : hit;
    // The tap counts as the object's own when the taker is the object, lies inside it, or contains
    // it. Tapping a button's label is the last case: the label is hit, the button receives the
    // click, and the label descends from the button.
    bool ours = taker == node || taker->IsDescendantOf(*node) || node->IsDescendantOf(*taker);
    if (!ours) {
        // The tap lands on what covers the object (a dialog's backdrop, the tutorial's mask),
        // exactly as a player's would; the answer says it missed.
        std::string by = taker->Path();
        press();
        return {{"ok", false}, {"error", "blocked"}, {"by", by}};
    }
    if (receiver) {
        for (auto& c : receiver->Components()) {
            // Reported without pressing, since a component that wants clicks but is not
            // interactable would make the tap look successful.
            if (c->IsEnabled() && c->WantsClick() && !c->IsInteractable()) {
                return {{"ok", false}, {"error", "not interactable"}, {"hit", receiver->Path()}};
            }
        }
    }
    // Read before the press, which may destroy the node it belongs to.
    std::string path = taker->Path();
    press();
    return {{"ok", true}, {"hit", path}};
}

Json Driver::Get(const std::string& rest) {
    if (rest.empty()) {
        return Fail("usage: get QUERY");
    }
    Node* node = Find(rest);
    if (!node) {
        return Fail("not found");
    }
    // Position and size are given in world terms: the centre is where the local origin lands, and
    // a width of 100 under a total scale of 1.5 is reported as 150. The "scale" field, by
    // contrast, is the node's own x scale without its parents'.
    Affine world = node->WorldTransform();
    Vec2 centre = world.Apply({0, 0});
    Vec2 size = node->Size();
    Json answer = {{"ok", true},
                   {"path", node->Path()},
                   {"active", node->IsActiveInHierarchy()},
                   {"x", Round2(centre.x)},
                   {"y", Round2(centre.y)},
                   {"w", Round2(size.x * world.ScaleX())},
                   {"h", Round2(size.y * world.ScaleY())},
                   {"scale", Round2(node->LocalScale().x)},
                   {"alpha", Round2(node->WorldAlpha())}};
    if (auto* text = node->GetComponent<Text>()) {
        // "text" is what the component shows as visible and "rich" is what it was given, so a test
        // can compare either.
        answer["text"] = text->VisibleText();
        answer["rich"] = text->GetText();
    }
    if (auto* button = node->GetComponent<Button>()) {
        answer["interactable"] = button->Interactable();
    }
    if (auto* image = node->GetComponent<Image>()) {
        answer["fill"] = Round2(image->FillAmount());
        // The key is left out for an image without a picture, so its absence carries meaning.
        if (!image->Picture().empty()) {
            answer["picture"] = image->Picture();
        }
    }
    // A slider writes the same "interactable" key as a button, and an input field the same "value"
    // key as a slider; on a node with several of them the later one wins.
    if (auto* slider = node->GetComponent<Slider>()) {
        answer["value"] = Round2(slider->Value());
        answer["interactable"] = slider->Interactable();
    }
    if (auto* field = node->GetComponent<InputField>()) {
        answer["value"] = field->Value();
    }
    if (auto* clips = node->GetComponent<ClipPlayer>()) {
        // Null tells a player that is standing still from a node without one, which has no "clip"
        // key at all.
        answer["clip"] = clips->IsPlaying() ? Json(clips->CurrentClip()) : Json(nullptr);
    }
    return answer;
}

Json Driver::DragToPoint(const std::string& rest) {
    auto w = Words(rest);
    if (w.size() != 3) {
        return Fail("usage: drag QUERY X Y");
    }
    auto x = ParseNumber(w[1]), y = ParseNumber(w[2]);
    if (!x || !y) {
        return Fail("bad coordinates");
    }
    Node* node = Find(w[0]);
    // Numbers are checked before the object is looked up, so bad coordinates are reported even
    // when the query finds nothing.
    return node ? Drag(*node, static_cast<float>(*x), static_cast<float>(*y)) : Fail("not found");
}

Json Driver::DragToObject(const std::string& rest) {
    auto w = Words(rest);
    if (w.size() != 2) {
        return Fail("usage: dragto QUERY1 QUERY2");
    }
    Node* from = Find(w[0]);
    Node* to = Find(w[1]);
    if (!from || !to) {
        return Fail("not found");
    }
    // The target is fixed before the drag starts; if the second object moves meanwhile, the
    // pointer still goes to its old place.
    Vec2 target = to->WorldPosition();
    return Drag(*from, target.x, target.y);
}

// Moves the pointer in twelve equal steps with a frame after each, so the game sees a movement and
// not a jump. From x 100 to x 220 that is 10 per frame, and at 60 frames per second the drag lasts
// 0.2 seconds.
Json Driver::Drag(Node& node, float x, float y) {
    UiInput& input = m_engine.Input();
    Vec2 from = node.WorldPosition();
    Vec2 to{x, y};
    Node* hit = input.HitTest(from);
    input.PointerDown(from);
    constexpr int kSteps = 12;
    for (int i = 1; i <= kSteps; ++i) {
        input.PointerMove(Lerp(from, to, static_cast<float>(i) / kSteps));
        Advance(1);
    }
    input.PointerUp(to);
    // Asked after the release, which is what decides where the drag was dropped.
    Node* drop = input.LastDropHit();
    return {{"ok", true},
            {"hit", hit ? Json(hit->Path()) : Json(nullptr)},
            {"drop", drop ? Json(drop->Path()) : Json(nullptr)}};
}

Json Driver::Scroll(const std::string& rest) {
    auto w = Words(rest);
    if (w.size() != 2) {
        return Fail("usage: scroll QUERY DY");
    }
    auto dy = ParseNumber(w[1]);
    if (!dy) {
        return Fail("bad distance");
    }
    Node* node = Find(w[0]);
    if (!node) {
        return Fail("not found");
    }
    auto* view = node->GetComponent<ScrollView>();
    if (!view) {
        return Fail("not a scroll view");
    }
    // Once a drag has begun, the content has moved by the pointer's whole travel from the press,
    // so the pointer ends exactly DY from where it pressed. A distance shorter than the drag
    // threshold first reaches past the threshold, towards the side the content has room on, and
    // comes back. A horizontal view scrolls forward as the pointer moves left.
    UiInput& input = m_engine.Input();
    const Vec2 from = node->WorldPosition();
    // Turns a scroll distance into pointer movement: a DY of 50 moves the pointer 50 along +y in a
    // vertical view and 50 to the left in a horizontal one.
    const Vec2 axis = view->Vertical() ? Vec2{0, 1} : Vec2{-1, 0};
    auto at = [&](float scrolled) { return from + axis * scrolled; };
    const auto travel = static_cast<float>(*dy);
    input.PointerDown(from);
    if (std::abs(travel) < UiInput::kDragThreshold) {
        // Compares the room ahead with the room behind: at offset 300 of 1000 there are 700 ahead
        // and 300 behind, so the reach goes forward.
        const bool roomAhead = view->MaxOffset() - view->Offset() >= view->Offset();
        input.PointerMove(at(roomAhead ? UiInput::kDragThreshold : -UiInput::kDragThreshold));
        Advance(1);
    }
    constexpr int kSteps = 12;
    for (int i = 1; i <= kSteps; ++i) {
        // Each point is measured from the press, not from the last point, so the reach past the
        // threshold adds nothing to the final distance.
        input.PointerMove(at(travel * static_cast<float>(i) / kSteps));
        Advance(1);
    }
    input.PointerUp(at(travel));
    return {{"ok", true}, {"offset", Round2(view->Offset())}};
}

Json Driver::Type(const std::string& rest) {
    size_t space = rest.find(' ');
    std::string query = rest.substr(0, space);
    // Only the first space separates, so spaces inside the text are kept. Without any text the
    // field gets an empty string, which is a way to clear it.
    std::string text = space == std::string::npos ? "" : rest.substr(space + 1);
    if (query.empty()) {
        return Fail("usage: type QUERY TEXT");
    }
    Node* node = Find(query);
    if (!node) {
        return Fail("not found");
    }
    auto* field = node->GetComponent<InputField>();
    if (!field) {
        return Fail("not an input field");
    }
    field->TypeAndSubmit(text);
    return Ok();
}

Json Driver::Exists(const std::string& rest) {
    if (rest.empty()) {
        return Fail("usage: exists QUERY");
    }
    return {{"ok", true}, {"found", Find(rest) != nullptr}};
}

// Lists paths in draw order. Given a query, it walks the same full list and keeps the nodes below
// the one found, so the order matches that of the unfiltered answer.
Json Driver::Tree(const std::string& rest) {
    std::vector<Node*> roots = m_engine.Scenes().Roots();
    std::vector<std::string> paths;
    if (rest.empty()) {
        for (Node* node : ActiveNodesInDrawOrder(roots)) {
            paths.push_back(node->Path());
        }
    } else {
        Node* below = Find(rest);
        if (!below) {
            return Fail("not found");
        }
        for (Node* node : ActiveNodesInDrawOrder(roots)) {
            if (node->IsDescendantOf(*below)) {
                paths.push_back(node->Path());
            }
        }
    }
    return {{"ok", true}, {"nodes", paths}};
}

Json Driver::Scene(const std::string& /*rest*/) {
    return {{"ok", true}, {"scene", m_engine.Scenes().ActiveSceneName()}};
}

// Asks for the stored type first, so the value comes back as the matching kind of JSON. An unknown
// key is no error: it answers ok with a null value.
Json Driver::Pref(const std::string& rest) {
    if (rest.empty()) {
        return Fail("usage: pref KEY");
    }
    ISettingsStore& store = m_engine.Store();
    switch (store.TypeOf(rest)) {
    case ISettingsStore::ValueType::Int:
        return {{"ok", true}, {"value", store.GetInt(rest)}};
    case ISettingsStore::ValueType::Float:
        return {{"ok", true}, {"value", store.GetFloat(rest)}};
    case ISettingsStore::ValueType::String:
        return {{"ok", true}, {"value", store.GetString(rest)}};
    case ISettingsStore::ValueType::None:
        break;
    }
    return {{"ok", true}, {"value", nullptr}};
}

Json Driver::SetPref(const std::string& rest) {
    // Only the first two spaces separate, so "setpref name string a b" stores "a b". A double
    // space after the key yields an empty type and is refused.
    size_t a = rest.find(' ');
    size_t b = a == std::string::npos ? std::string::npos : rest.find(' ', a + 1);
    if (b == std::string::npos) {
        return Fail("usage: setpref KEY int|float|string VALUE");
    }
    std::string key = rest.substr(0, a);
    std::string type = rest.substr(a + 1, b - a - 1);
    std::string value = rest.substr(b + 1);
    ISettingsStore& store = m_engine.Store();
    if (type == "string") {
        // Quotes are the way to give an empty string or blanks at the end, since Execute trims the
        // line before it gets here.
        store.SetString(key, Unquote(value));
    } else if (type == "int" || type == "float") {
        auto number = ParseNumber(value);
        if (!number) {
            return Fail("bad number");
        }
        if (type == "int") {
            // Exactly an int as the store holds it: decimal digits with an optional minus, every
            // value of an int (INT_MIN too, to test damaged saves), and nothing that only rounds to one.
            int parsed = 0;
            // from_chars stops at the first character that does not fit: "1.5" passes ParseNumber
            // but is read as 1 with ".5" left over, so it is refused as an int.
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
            if (error != std::errc() || end != value.data() + value.size()) {
                return Fail("bad int");
            }
            store.SetInt(key, parsed);
        } else {
            // A float the store can hold and hand back: beyond its range it would read as null.
            if (std::fabs(*number) > static_cast<double>(std::numeric_limits<float>::max())) {
                return Fail("bad float: out of range");
            }
            store.SetFloat(key, static_cast<float>(*number));
        }
    } else {
        return Fail("usage: setpref KEY int|float|string VALUE");
    }
    // Saved with every change, so ok also means that the store reported a successful save.
    if (!store.Save()) {
        return Fail("save failed");
    }
    return Ok();
}

Json Driver::Events(const std::string& /*rest*/) {
    // Without a hook the list is empty, so a client sees the same shape either way.
    return {{"ok", true}, {"events", m_hooks.takeEvents ? m_hooks.takeEvents() : Json::array()}};
}

Json Driver::LogLines(const std::string& /*rest*/) {
    std::vector<std::string> lines;
    {
        std::lock_guard lock(g_logMutex);
        // Swapping empties the member, so each line is answered once. The lock covers the swap
        // alone; the JSON is built after it is released and does not hold up code that logs.
        lines.swap(m_logLines);
    }
    return {{"ok", true}, {"lines", lines}};
}

Json Driver::Sounds(const std::string& /*rest*/) {
    Json effects = m_hooks.takeEffects ? Json(m_hooks.takeEffects()) : Json::array();
    // No hook and no music playing give the same answer, a null "music".
    std::optional<std::string> music = m_hooks.currentMusic ? m_hooks.currentMusic() : std::nullopt;
    return {{"ok", true}, {"effects", effects}, {"music", music ? Json(*music) : Json(nullptr)}};
}

Json Driver::Clock(const std::string& rest) {
    // The quotes are optional, as the whole rest of the line is taken as the time.
    auto when = LocalDateTime::Parse(Unquote(rest));
    if (!when) {
        return Fail("usage: clock \"YYYY-MM-DD HH:MM:SS\"");
    }
    m_engine.GetClock().SetNow(*when);
    return Ok();
}

Json Driver::Net(const std::string& rest) {
    if (rest != "on" && rest != "off") {
        return Fail("usage: net on|off");
    }
    m_engine.GetPlatform().SetNetworkOverride(rest == "on");
    return Ok();
}

Json Driver::DeepLink(const std::string& rest) {
    if (rest.empty()) {
        return Fail("usage: deeplink URL");
    }
    // The game judges the link itself, as it must for whatever the system hands it.
    m_engine.GetPlatform().ReceiveLink(rest);
    return Ok();
}

Json Driver::Ads(const std::string& rest) {
    auto w = Words(rest);
    // Both words are checked before the hook, so a mistyped command gets the usage text even while
    // ads are not available.
    if (w.size() != 2 || (w[0] != "rewarded" && w[0] != "interstitial") ||
        (w[1] != "ready" && w[1] != "none")) {
        return Fail("usage: ads rewarded|interstitial ready|none");
    }
    if (!m_hooks.ads) {
        return Fail("not available yet");
    }
    // The hook returns an error text on failure and nothing on success.
    if (auto error = m_hooks.ads(w[0], w[1] == "ready")) {
        return Fail(*error);
    }
    return Ok();
}

Json Driver::Key(const std::string& rest) {
    if (rest.empty()) {
        return Fail("usage: key NAME");
    }
    // A missing hook is answered like a key it does not know.
    if (!m_hooks.key || !m_hooks.key(rest)) {
        return Fail("unknown key");
    }
    return Ok();
}

Json Driver::Shot(const std::string& rest) {
    if (rest.empty()) {
        return Fail("usage: shot FILE");
    }
    if (!m_hooks.shot) {
        return Fail("rendering is not available");
    }
    // The hook fills in the picture's size and, on failure, the reason; an empty reason is
    // replaced by a general one so the answer always has a text.
    int w = 0, h = 0;
    std::string error;
    if (!m_hooks.shot(Unquote(rest), w, h, error)) {
        return Fail(error.empty() ? "shot failed" : error);
    }
    return {{"ok", true}, {"w", w}, {"h", h}};
}

// Saves first, then raises m_bQuit, which ends the loop in Run and keeps Advance from stepping
// further. The answer is still written, because Run tests the flag only before it reads the next
// line.
Json Driver::Quit(const std::string& /*rest*/) {
    m_engine.Store().Save();
    m_bQuit = true;
    return Ok();
}

} // namespace Quenbrook
