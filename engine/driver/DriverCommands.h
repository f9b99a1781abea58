#pragma once

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace Quenbrook {

// Commands that the layers above the engine add to the driver's own table: a feature that has no
// screen yet can still be played by a program. A name the driver already knows keeps its meaning.
class DriverCommands {
public:
    // Runs the command with the rest of its line and returns its one answer.
    using Handler = std::function<nlohmann::json(const std::string& rest)>;

    void Add(const std::string& name, Handler handler) { m_handlers[name] = std::move(handler); }
    void Remove(const std::string& name) { m_handlers.erase(name); }
    // The handler of name, or null.
    const Handler* Find(const std::string& name) const {
        auto it = m_handlers.find(name);
        return it == m_handlers.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Handler> m_handlers;
};

} // namespace Quenbrook
