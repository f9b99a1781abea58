#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace Quenbrook {

// A file of the persistent folder that the game writes on its own (the log, the analytics lines),
// opened without following a symbolic link: a link planted in its place would make the game
// truncate or append to whatever it points at. A link found there is removed (the target is left
// alone) and a plain file is made in its place; anything else that is no plain file is refused.
class PlainFile {
public:
    enum class Mode { Truncate, Append };

    PlainFile() = default;
    PlainFile(const PlainFile&) = delete;
    PlainFile& operator=(const PlainFile&) = delete;
    ~PlainFile();

    // False (with errno's reason in `why`) when the file cannot be had as a plain file.
    bool Open(const std::filesystem::path& path, Mode mode, std::string* why = nullptr);
    bool IsOpen() const { return m_fd >= 0; }
    // Writes all of `bytes`; false when the file is not open or the write fails.
    bool Write(std::string_view bytes);
    // The file's size as this object knows it: what it held when opened plus what was written.
    uint64_t Size() const { return m_size; }
    void Close();

private:
    int m_fd = -1;
    uint64_t m_size = 0;
};

} // namespace Quenbrook
