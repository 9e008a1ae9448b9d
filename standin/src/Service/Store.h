#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace standin {

struct State;

/// Keeps the state of the service in a folder between runs: the records and sessions in one JSON file, and the bytes
/// of each file under the name of their digest beside it. The JSON file is replaced whole, once the files that it names
/// are in place, so that a service ended at any moment leaves either the state before a save or the one after it.
///
/// One service at a time keeps a folder. Another that opens it meanwhile starts from what is there, but keeps nothing.
class Store {
public:
    /// Fills `state` from the folder, which is made when there is none. A store that cannot be read is moved aside
    /// under a name of its own, reported, and leaves `state` as it was.
    Store(State &state, std::filesystem::path folder);
    ~Store();
    Store(const Store &) = delete;
    Store &operator=(const Store &) = delete;

    /// Writes the state, unless it is what was written last. A failure is reported, and the next save tries again.
    void save();

private:
    void load();
    void write();
    void setAside(const std::string &reason);

    State &m_state;
    const std::filesystem::path m_folder;
    int m_lock = -1;
    bool m_keeps = false;
    std::string m_written;
};

} // namespace standin
