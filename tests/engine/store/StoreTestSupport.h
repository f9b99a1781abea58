#pragma once

#include "engine/core/Log.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace Quenbrook::StoreTest {

// A fresh folder for one test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quen-store-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            m_path = pattern;
        }
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Collects log lines while it lives and keeps them off standard error.
class LogCapture {
public:
    LogCapture() {
        Log::SetStderrEnabled(false);
        m_sink = Log::AddSink([this](const std::string& line) { m_lines.push_back(line); });
    }
    ~LogCapture() {
        Log::RemoveSink(m_sink);
        Log::SetStderrEnabled(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return m_lines; }

private:
    int m_sink = 0;
    std::vector<std::string> m_lines;
};

} // namespace Quenbrook::StoreTest
