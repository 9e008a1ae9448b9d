/*
 * Turns the service's state into JSON and back, and puts the JSON and the file bytes on disk
 * through replaceWhole. Construction takes the folder's lock first and then loads. A save by the
 * holder of the lock serializes the whole state and passes each StoredFile through a FileShelf,
 * which writes bytes that are new and collects the names in use. Loading builds everything in
 * local variables before it touches the state, and ends in setAside when something does not fit.
 * Codes, handoffs and tickets are not written, so they end with the process.
 */
#include "Service/Store.h"

#include "Service/State.h"
#include "Support/Digest.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <system_error>

namespace standin {
namespace {

namespace fs = std::filesystem;

/// The layout of the state file; a change that the stand-ins before it could not read raises it.
constexpr std::int64_t format = 1;
const fs::path stateName = "state.json";
const fs::path filesName = "files";
// A SHA-256 has 32 bytes and digestOf writes two hex digits for each, hence 64.
constexpr std::size_t digestLength = 64;

/// A store that cannot be read, and why, in words for the person at the terminal.
struct Unreadable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Takes the reason from errno, so the value at the moment of the call is what the message reports.
[[noreturn]] void failed(const std::string &what, const fs::path &path)
{
    throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

// A rename changes an entry of the folder, so the folder itself has to be synced for the new name
// to outlast a crash.
void syncFolder(const fs::path &folder)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0 || ::fsync(descriptor) != 0) {
        if (descriptor >= 0)
            ::close(descriptor);
        failed("Could not sync", folder);
    }
    ::close(descriptor);
}

/// Whoever reads `path` finds the old bytes or the new ones, even after a crash of the machine.
void replaceWhole(const fs::path &path, std::string_view bytes)
{
    // Lies beside the target, because a rename replaces a file in one step only within one file
    // system. What an interrupted write left under this name is emptied by O_TRUNC.
    const fs::path partial = path.string() + ".partial";
    const int descriptor = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0)
        failed("Could not create", partial);
    bool written = true;
    // One call may take only part of the bytes: if 6 of 10 are taken, the next call starts at
    // offset 6 and asks for 4. An interrupted call is repeated from the same offset; any other
    // error, or a count of 0, ends the loop as a failure.
    for (std::size_t offset = 0; written && offset < bytes.size();) {
        const ssize_t count = ::write(descriptor, bytes.data() + offset, bytes.size() - offset);
        written = count > 0 || (count < 0 && errno == EINTR);
        offset += count > 0 ? static_cast<std::size_t>(count) : 0;
    }
    // The bytes must be on disk before the rename, or a crash could leave the final name on a file
    // that is not complete.
    written = written && ::fsync(descriptor) == 0;
    // Closing may change errno, so the error of the write or the sync is noted first.
    const int error = errno;
    ::close(descriptor);
    if (!written) {
        errno = error;
        fs::remove(partial);
        failed("Could not write", partial);
    }
    if (::rename(partial.c_str(), path.c_str()) != 0)
        failed("Could not rename", partial);
    syncFolder(path.parent_path());
}

// Reads as many bytes as the file had when it was measured. One that cannot be opened or measured,
// or that ends sooner, is Unreadable.
std::string contentsOf(const fs::path &path)
{
    std::ifstream file(path, std::ios::binary);
    std::error_code unknown;
    std::string bytes(file ? fs::file_size(path, unknown) : 0, '\0');
    if (!file || unknown || !file.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        throw Unreadable(path.string() + " cannot be read");
    return bytes;
}

// Throws when the member is missing or is not an object; during a load that sets the store aside.
const Record &objectAt(const Record &record, std::string_view key)
{
    return record.at(key).as_object();
}

// Null stands for no record, as nullable writes it. The key itself must be there, since at throws
// for a missing one.
std::optional<Record> optionalAt(const Record &record, std::string_view key)
{
    const json::value &value = record.at(key);
    return value.is_null() ? std::nullopt : std::optional(value.as_object());
}

json::value nullable(const std::optional<Record> &record)
{
    return record ? json::value(*record) : json::value(nullptr);
}

Collection collected(const json::value &records)
{
    Collection collection;
    for (const json::value &record : records.as_array())
        collection.append(record.as_object());
    return collection;
}

/// Names the files by digest, so that bytes that several records share are kept once and new bytes never overwrite
/// what an earlier state names.
class FileShelf {
public:
    explicit FileShelf(fs::path folder) : m_folder(std::move(folder)) {}

    // Makes sure that the bytes are on disk and returns the record that take reads back. The bytes
    // are digested only when the file has no name yet or its stored copy is gone, so a file whose
    // bytes are changed has to have keptAs cleared.
    Record put(StoredFile &file)
    {
        if (file.keptAs.empty() || !fs::exists(m_folder / file.keptAs)) {
            const std::string name = digestOf(file.bytes);
            // replaceWhole gives a file its name only when it is complete, so an existing file of
            // this name needs no second write.
            if (!fs::exists(m_folder / name))
                replaceWhole(m_folder / name, file.bytes);
            file.keptAs = name;
        }
        m_used.insert(file.keptAs);
        return {{"content_type", file.contentType}, {"kept_as", file.keptAs}};
    }

    StoredFile take(const json::value &entry) const
    {
        const Record &record = entry.as_object();
        const std::string name = json::value_to<std::string>(record.at("kept_as"));
        const fs::path path = m_folder / name;
        // A name is a digest; anything else could lead out of the folder.
        if (name.size() != digestLength || name.find_first_not_of("0123456789abcdef") != std::string::npos)
            throw Unreadable("it names a file \"" + name + "\" that the store did not write");
        // A missing file is read as no bytes, so the digest check reports it just like a damaged
        // one. Only a file that held no bytes to begin with still passes.
        std::string bytes = fs::is_regular_file(path) ? contentsOf(path) : std::string();
        if (digestOf(bytes) != name)
            throw Unreadable("the file " + path.string() + " is missing or damaged");
        return {json::value_to<std::string>(record.at("content_type")), std::move(bytes), name};
    }

    /// Removes what no saved state names any more.
    void sweep() const
    {
        // Names that put has not noted are removed, which includes partial files from an
        // interrupted write. Every file of the state must therefore have gone through put on this
        // same shelf before.
        for (const fs::directory_entry &entry : fs::directory_iterator(m_folder)) {
            if (!m_used.contains(entry.path().filename().string()))
                fs::remove(entry.path());
        }
    }

private:
    fs::path m_folder;
    std::set<std::string> m_used;
};

// The files are not const, because put notes the digest in each of them, which spares the next
// save from computing it again.
Record filesOf(std::map<std::string, StoredFile> &files, FileShelf &shelf)
{
    Record kept;
    for (auto &[id, file] : files)
        kept[id] = shelf.put(file);
    return kept;
}

std::map<std::string, StoredFile> filesFrom(const Record &kept, const FileShelf &shelf)
{
    std::map<std::string, StoredFile> files;
    for (const auto &entry : kept)
        files[entry.key()] = shelf.take(entry.value());
    return files;
}

Record accountRecord(Account &account, FileShelf &shelf)
{
    Record lists;
    // The table accountLists drives both this loop and the one in accountFrom, so a list entered
    // there is saved and loaded under the same name.
    for (const auto &[name, list] : accountLists)
        lists[name] = (account.*list).list();
    return {
        {"user", account.user},
        {"lists", std::move(lists)},
        {"goal", nullable(account.goal)},
        {"rubric", nullable(account.rubric)},
        {"career_memory", account.careerMemory},
        {"payout_account", account.payoutAccount},
        {"files", filesOf(account.files, shelf)},
    };
}

// Apart from single lists, every member read here is required: a store without one of them throws
// and is set aside whole. A new member therefore needs a check like the one for lists, or a new
// format number.
Account accountFrom(const Record &record, const FileShelf &shelf)
{
    Account account;
    account.user = objectAt(record, "user");
    const Record &lists = objectAt(record, "lists");
    for (const auto &[name, list] : accountLists) {
        // A list that a later version added starts empty in a store that was written before it.
        if (lists.contains(name))
            account.*list = collected(lists.at(name));
    }
    account.goal = optionalAt(record, "goal");
    account.rubric = optionalAt(record, "rubric");
    account.careerMemory = objectAt(record, "career_memory");
    account.payoutAccount = objectAt(record, "payout_account");
    account.files = filesFrom(objectAt(record, "files"), shelf);
    return account;
}

std::string timeForName()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::string text(32, '\0');
    // strftime returns the length without the closing zero byte, so the text shrinks from 32
    // characters to the 15 of a name such as 20250301-093000.
    text.resize(std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local));
    return text;
}

} // namespace

Store::Store(State &state, fs::path folder) : m_state(state), m_folder(std::move(folder))
{
    // create_directories returns true only when it made the folder, so the permissions of a folder
    // that was already there stay as they are.
    if (fs::create_directories(m_folder))
        fs::permissions(m_folder, fs::perms::owner_all, fs::perm_options::replace);
    m_lock = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_lock < 0)
        failed("Could not open", m_folder);
    // The lock belongs to the open descriptor and lasts until that is closed, also when the
    // process just ends. LOCK_NB makes the call return at once instead of waiting for the other
    // holder.
    m_keeps = ::flock(m_lock, LOCK_EX | LOCK_NB) == 0;
    if (!m_keeps) {
        m_state.warn("Another stand-in keeps its state in " + m_folder.string()
            + ". This one starts from that state, but what changes in it is forgotten when it ends.");
    }
    // Comes after the lock, because setAside may move the folder only when m_keeps says that this
    // store holds it.
    load();
}

Store::~Store()
{
    if (m_lock >= 0)
        ::close(m_lock);
}

void Store::save()
{
    if (!m_keeps)
        return;
    // Nothing thrown while writing reaches the caller. m_written changes only after a successful
    // replacement, so the next save sees a difference and writes again.
    try {
        write();
    } catch (const std::exception &failure) {
        m_state.warn(std::string("Could not keep the state: ") + failure.what());
    }
}

void Store::load()
{
    const fs::path statePath = m_folder / stateName;
    // A folder without a state file is a first run, not a failure: the state keeps what it had.
    if (!fs::exists(statePath))
        return;
    try {
        json::error_code invalid;
        // With an error code, bad JSON does not throw from the parser and gets the plain message
        // below.
        const json::value stored = json::parse(contentsOf(statePath), invalid);
        if (invalid || !stored.is_object())
            throw Unreadable(statePath.string() + " is not valid JSON");
        const Record &root = stored.as_object();
        const json::value *version = root.if_contains("format");
        if (!version || !version->is_int64())
            throw Unreadable(statePath.string() + " does not say its format");
        // Checked before the other members are read, so a store in another layout is reported by
        // its format and not by the first member that does not fit.
        if (version->as_int64() != format) {
            throw Unreadable(statePath.string() + " is in format " + std::to_string(version->as_int64())
                + ", and this stand-in reads format " + std::to_string(format));
        }

        const FileShelf shelf(m_folder / filesName);
        std::map<std::string, Account> accounts;
        for (const json::value &record : root.at("accounts").as_array()) {
            Account account = accountFrom(record.as_object(), shelf);
            // The id comes from the user record, not from a key in the file. If two records share
            // an id, emplace keeps the first.
            accounts.emplace(account.id(), std::move(account));
        }
        Sessions sessions = Sessions::restored(objectAt(root, "sessions"));
        Collection postings = collected(root.at("postings"));
        Collection publishedStories = collected(root.at("published_stories"));
        std::map<std::string, StoredFile> chatImages = filesFrom(objectAt(root, "chat_images"), shelf);

        // Everything that can be unreadable has been read by now, so a broken store cannot leave
        // the state half filled.
        m_state.accounts = std::move(accounts);
        m_state.sessions = std::move(sessions);
        m_state.postings = std::move(postings);
        m_state.publishedStories = std::move(publishedStories);
        m_state.chatImages = std::move(chatImages);
    } catch (const Unreadable &failure) {
        setAside(failure.what());
    } catch (const std::exception &failure) {
        // Catches what the JSON accessors throw for a missing member or one of the wrong kind.
        setAside(statePath.string() + " does not hold what it should (" + failure.what() + ")");
    }
}

// The order matters: accountRecord and filesOf put the files in place, then the state file that
// names them is replaced, and only then are files that it no longer names swept.
void Store::write()
{
    const fs::path filesFolder = m_folder / filesName;
    fs::create_directories(filesFolder);
    FileShelf shelf(filesFolder);
    json::array accounts;
    for (auto &[id, account] : m_state.accounts)
        accounts.push_back(accountRecord(account, shelf));
    const Record root{
        {"format", format},
        {"accounts", std::move(accounts)},
        {"sessions", m_state.sessions.saved()},
        {"postings", m_state.postings.list()},
        {"published_stories", m_state.publishedStories.list()},
        {"chat_images", filesOf(m_state.chatImages, shelf)},
    };
    std::string text = json::serialize(root);
    // The accounts come from a map in order of id, so an unchanged state gives the same text.
    // m_written starts empty, so the first save of a run does write.
    if (text == m_written)
        return;
    replaceWhole(m_folder / stateName, text);
    m_written = std::move(text);
    // Any earlier, a crash could leave the old state file naming files that are already gone.
    shelf.sweep();
}

void Store::setAside(const std::string &reason)
{
    const std::string outcome =
        m_state.options.sampleData ? "this run starts from the sample data" : "this run starts empty";
    // Without the lock the folder is in use by another process, so it must not be moved.
    if (!m_keeps) {
        m_state.warn("Could not read the stored state: " + reason + ". The other stand-in keeps it; " + outcome + ".");
        return;
    }
    fs::path aside = m_folder.string() + ".unreadable-" + timeForName();
    // Two stores set aside within one second would get the same name; the second then ends in -2,
    // the next in -3.
    for (int count = 2; fs::exists(aside); ++count)
        aside = m_folder.string() + ".unreadable-" + timeForName() + "-" + std::to_string(count);
    // Moves the whole folder, so the state file and the files it names stay together. The lock
    // goes with the moved folder, not with its path, so the new folder has to be opened and locked
    // again.
    fs::rename(m_folder, aside);
    ::close(m_lock);
    fs::create_directory(m_folder);
    fs::permissions(m_folder, fs::perms::owner_all, fs::perm_options::replace);
    m_lock = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // If the new folder cannot be opened or locked, m_keeps turns false and later saves do
    // nothing.
    m_keeps = m_lock >= 0 && ::flock(m_lock, LOCK_EX | LOCK_NB) == 0;
    m_state.warn("Could not read the stored state: " + reason + ". It is kept, as it was, in " + aside.string() + "; "
        + outcome + ".");
}

} // namespace standin
