/*
 * Keeps numbered copies of a save in one folder, with the state held in file names and a small
 * note rather than in memory. A folder scan parses the names, sorts them newest first and numbers
 * them; the lookups, the choice of the next sequence and the pruning all run on that scan. Copies
 * and the note are written under a temporary name and then renamed, so a reader meets whole files.
 * The note exempts one backup from pruning until it is released.
 */
#include "engine/store/SaveBackups.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/SqliteStoreBackend.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kExtension = ".db";
constexpr int kSequenceDigits = 6;
constexpr const char* kProtectionExtension = ".restored";

bool AreDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int ToInt(std::string_view digits) {
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

struct NamedBackup {
    long long sequence = 0;
    SaveBackups::Backup backup;
};

// "<stem>-<sequence>-<yyyyMMdd>-<HHmmss>.db", or nothing for any other name.
std::optional<NamedBackup> ReadName(const fs::path& file, std::string_view stem) {
    const std::string name = file.filename().string();
    std::string_view rest = name;
    if (!rest.starts_with(stem) || !rest.ends_with(kExtension)) return std::nullopt;
    rest.remove_prefix(stem.size());
    rest.remove_suffix(kExtension.size());
    // "-<sequence>-<8 digits>-<6 digits>"
    constexpr size_t kStampSize = 1 + 8 + 1 + 6;
    // The shortest rest has a dash, one digit and the 16-character stamp. In
    // "-000012-20240305-142530", 23 characters, the sequence is the 23 - 1 - 16 = 6 after the
    // first dash, and the stamp's own dashes stand at 0 and 9.
    if (rest.size() < 2 + kStampSize || rest[0] != '-') return std::nullopt;
    const std::string_view sequence = rest.substr(1, rest.size() - 1 - kStampSize);
    const std::string_view stamp = rest.substr(rest.size() - kStampSize);
    // At most twelve digits keeps std::stoll below in range, so a stray file name cannot make it
    // throw.
    if (!AreDigits(sequence) || sequence.size() > 12 || stamp[0] != '-' || stamp[9] != '-') return std::nullopt;
    const std::string_view day = stamp.substr(1, 8);
    const std::string_view time = stamp.substr(10, 6);
    if (!AreDigits(day) || !AreDigits(time)) return std::nullopt;

    NamedBackup named;
    named.sequence = std::stoll(std::string(sequence));
    named.backup.file = file;
    named.backup.date =
        DateTime::FromCivil(ToInt(day.substr(0, 4)), ToInt(day.substr(4, 2)), ToInt(day.substr(6, 2)),
                            ToInt(time.substr(0, 2)), ToInt(time.substr(2, 2)), ToInt(time.substr(4, 2)));
    return named;
}

// Pads but never cuts: 42 becomes "000042" and 1234567 stays whole. Sorting compares the parsed
// numbers, so names of unequal width still order correctly.
std::string Padded(long long value, int digits) {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < digits) text.insert(0, static_cast<size_t>(digits) - text.size(), '0');
    return text;
}

// A folder that cannot be opened gives an empty list instead of an exception. Numbers are
// positions in this listing and are not stored on disk, so they shift when a copy is added or
// removed.
std::vector<NamedBackup> ListNamed(const fs::path& folder, std::string_view stem) {
    std::vector<NamedBackup> found;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        if (std::optional<NamedBackup> named = ReadName(it->path(), stem)) found.push_back(std::move(*named));
    }
    std::sort(found.begin(), found.end(),
              [](const NamedBackup& a, const NamedBackup& b) { return a.sequence > b.sequence; });
    for (size_t i = 0; i < found.size(); ++i) found[i].backup.number = static_cast<int>(i) + 1;
    return found;
}

}  // namespace

SaveBackups::SaveBackups(fs::path folder, std::string stem) : m_Folder(std::move(folder)), m_Stem(std::move(stem)) {}

std::string SaveBackups::Stamp(const DateTime& date) {
    std::string stamp;
    // A space becomes the dash and other separators drop out: "2024-03-05 14:25:30" gives
    // "20240305-142530", the shape ReadName parses.
    for (char c : date.ToText()) {
        if (c == ' ') stamp += '-';
        if (std::isdigit(static_cast<unsigned char>(c))) stamp += c;
    }
    return stamp;
}

std::vector<SaveBackups::Backup> SaveBackups::List() const {
    std::vector<Backup> backups;
    for (NamedBackup& named : ListNamed(m_Folder, m_Stem)) backups.push_back(std::move(named.backup));
    return backups;
}

std::optional<SaveBackups::Backup> SaveBackups::Find(int number) const {
    for (Backup& backup : List()) {
        if (backup.number == number) return std::move(backup);
    }
    return std::nullopt;
}

// Paths compare by their text, so the file must spell the folder the same way as this object does.
std::optional<SaveBackups::Backup> SaveBackups::FindFile(const fs::path& file) const {
    for (Backup& backup : List()) {
        if (backup.file == file) return std::move(backup);
    }
    return std::nullopt;
}

std::optional<std::string> SaveBackups::Keep(const SqliteStoreBackend& save) const {
    std::error_code error;
    fs::create_directories(m_Folder, error);
    if (error) return "cannot create the folder '" + m_Folder.string() + "': " + error.message();

    const std::vector<NamedBackup> existing = ListNamed(m_Folder, m_Stem);
    // Counts on from the highest sequence still in the folder: after 12 comes 13, whatever the
    // clock says.
    const long long sequence = existing.empty() ? 1 : existing.front().sequence + 1;
    const fs::path target = m_Folder / (m_Stem + "-" + Padded(sequence, kSequenceDigits) + "-" +
                                        Stamp(Time::LocalNow()) + std::string(kExtension));
    // Written under a name no listing reads, then renamed: a copy cut short is never taken for one.
    const fs::path partial = m_Folder / (m_Stem + ".part");
    // What a process killed while copying left: a copy into it would start from its broken pages.
    fs::remove(partial, error);
    if (std::optional<std::string> failure = save.WriteCopy(partial)) {
        fs::remove(partial, error);
        return failure;
    }
    fs::rename(partial, target, error);
    if (error) {
        fs::remove(partial, error);
        return "cannot name the copy '" + target.string() + "': " + error.message();
    }
    const std::optional<fs::path> kept = ProtectedFile();
    // Listed again because the new copy is now number 1 and the others moved down one. With five
    // there before, the sixth is removed unless it is protected; then six files stay.
    for (const NamedBackup& old : ListNamed(m_Folder, m_Stem)) {
        if (old.backup.number <= c_KeptCount || old.backup.file == kept) continue;
        // False without an error means the file was already gone. A failed removal is only logged,
        // as the new copy is already in place.
        if (!fs::remove(old.backup.file, error) && error) {
            Log::Warning("store: cannot remove the old backup '" + old.backup.file.string() + "': " + error.message());
        }
    }
    return std::nullopt;
}

fs::path SaveBackups::ProtectionNote() const {
    return m_Folder / (m_Stem + kProtectionExtension);
}

std::optional<std::string> SaveBackups::Protect(const Backup& backup) const {
    // Written whole under another name, then renamed: a note cut short would protect nothing.
    const fs::path note = ProtectionNote();
    const fs::path partial = m_Folder / (m_Stem + kProtectionExtension + ".part");
    std::error_code error;
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << backup.file.filename().string() << '\n';
        out.close();
        // Checked after the close, since buffered bytes may fail to reach the file only then.
        if (!out) {
            fs::remove(partial, error);
            return "cannot write '" + partial.string() + "'";
        }
    }
    // Replaces an earlier note, which ends the protection of the backup it named.
    fs::rename(partial, note, error);
    if (error) return "cannot name '" + note.string() + "': " + error.message();
    return std::nullopt;
}

void SaveBackups::Release() const {
    std::error_code error;
    fs::remove(ProtectionNote(), error);
}

// Does not check that the named backup still exists. A missing note or an empty first line means
// none is protected.
std::optional<fs::path> SaveBackups::ProtectedFile() const {
    std::ifstream in(ProtectionNote(), std::ios::binary);
    std::string name;
    if (!in || !std::getline(in, name) || name.empty()) return std::nullopt;
    // A name, never a path: the note cannot point outside the folder.
    return m_Folder / fs::path(name).filename();
}

}  // namespace engine
