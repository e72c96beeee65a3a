/*
 * Reads a folder of season files into a snapshot and, on later passes, reads again only what has
 * changed. Each pass lists the folder, stamps every season file and the alias file, and reuses the
 * stored result where name and stamp both match. Files with a new stamp are parsed into seasons,
 * with failures kept as unreadable seasons so that one bad file does not stop the rest. The
 * archive is then rebuilt from all seasons, old and new, or the previous snapshot is handed back
 * when nothing moved.
 */
#include "files/archive_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <unordered_set>

#include "files/disk.h"
#include "files/league_file.h"
#include "league/errors.h"

namespace velmora {

namespace {

// Only the last four characters count, with ASCII letters compared in either case: "a.VLM" passes,
// and so does a bare ".vlm".
bool IsSeasonName(std::string_view name) {
    if (name.size() < 4)
        return false;
    const std::string_view suffix = name.substr(name.size() - 4);
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return suffix[0] == '.' && lower(suffix[1]) == 'v' && lower(suffix[2]) == 'l' && lower(suffix[3]) == 'm';
}

EntryStamp StampOf(const struct stat& st) {
    return {.device = static_cast<std::int64_t>(st.st_dev),
            .inode = static_cast<std::int64_t>(st.st_ino),
            .size = static_cast<std::int64_t>(st.st_size),
            .mtime_seconds = static_cast<std::int64_t>(st.st_mtim.tv_sec),
            .mtime_nanoseconds = static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

// An entry that could not even be looked at: the same failure twice is no change.
EntryStamp FailedStamp(int err) {
    // The error number sits in the inode field, so a different failure gives a different stamp and
    // counts as a change.
    return {.device = -1, .inode = err};
}

std::exception_ptr ErrnoError(int err) {
    return std::make_exception_ptr(InOutError::FromErrno(err));
}

}  // namespace

// The calendar day depends on the machine's time zone. A time that cannot be converted gives day
// 0.
Day LocalDayOf(std::int64_t seconds) {
    const time_t t = static_cast<time_t>(seconds);
    struct tm local {};
    if (localtime_r(&t, &local) == nullptr)
        return 0;
    // struct tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 means
    // January 2024.
    return DayOfDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// Bytes that fail to parse come back as an unreadable season holding the exception, not as a
// throw. `league` may be null, and is set only when leagues are to be kept and the season computed
// without error; otherwise it stays as it was.
std::shared_ptr<const SeasonData> SeasonOfBytes(std::string name, std::string_view bytes, Day modifiedDay,
                                                const ArchiveReadOptions& options,
                                                std::shared_ptr<const League>* league) {
    LeagueReadReport read;
    try {
        read = ReadLeagueFileReport(bytes);
    } catch (const std::exception&) {
        return std::make_shared<SeasonData>(
            UnreadableSeason(std::move(name), std::current_exception(), modifiedDay));
    }
    // A file that ends early is not computed unless the options allow it; its season carries the
    // promised and the read counts, so that a reader can be told how much is there.
    if (!read.complete && !options.allow_short) {
        SeasonData season = ShortSeason(std::move(name), read.league, modifiedDay);
        season.players_promised = read.playersPromised;
        season.games_promised = read.gamesPromised;
        season.players_read = read.playersRead;
        season.games_read = read.gamesRead;
        return std::make_shared<SeasonData>(std::move(season));
    }
    auto season = std::make_shared<SeasonData>(ComputeSeason(std::move(name), read.league, modifiedDay));
    // The league is moved out only here, after ComputeSeason has finished with it.
    if (league != nullptr && options.keep_leagues && season->ok())
        *league = std::make_shared<League>(std::move(read.league));
    return season;
}

ArchiveFolder::ArchiveFolder(std::string folder, ArchiveReadOptions options)
    : folder_(std::move(folder)), options_(options) {}

std::string ArchiveFolder::PathOf(const std::string& name) const {
    if (folder_.empty())
        return name;
    return folder_.ends_with('/') ? folder_ + name : folder_ + "/" + name;
}

// Reflects the last Refresh, so it is empty before the first one. Sorted because the map of files
// has no stable order.
std::vector<std::string> ArchiveFolder::WatchedPaths() const {
    std::vector<std::string> paths;
    paths.reserve(files_.size() + 1);
    for (const auto& [name, file] : files_)
        paths.push_back(PathOf(name));
    if (aliases_.present)
        paths.push_back(PathOf(std::string(kAliasesFileName)));
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::shared_ptr<const ArchiveSnapshot> ArchiveFolder::Refresh(bool* changed) {
    auto snapshot = std::make_shared<ArchiveSnapshot>();
    snapshot->folder = folder_;
    // Assumed changed until the comparison near the end proves otherwise, so the early return for
    // a folder that will not open reports a change too.
    if (changed != nullptr)
        *changed = true;

    DIR* dir = ::opendir(folder_.c_str());
    if (dir == nullptr) {
        const int err = errno;
        snapshot->folder_error = ErrnoError(err);
        snapshot->files_gone = static_cast<int>(files_.size());
        // Everything remembered is dropped, so once the folder opens again each file is read
        // afresh, and the cleared `listed_` makes even an empty folder count as a change.
        files_.clear();
        aliases_ = AliasesState{};
        listed_ = false;
        last_ = snapshot;
        return snapshot;
    }
    std::vector<std::string> names;
    bool aliasesThere = false;
    // readdir returns null both at the end and on failure; only errno tells them apart, so it is
    // cleared first.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        if (name == kAliasesFileName)
            aliasesThere = true;
        else if (IsSeasonName(name))
            names.emplace_back(name);
    }
    const int listError = errno;
    // This descriptor belongs to `dir`, so closedir has to wait until the alias file has been
    // stamped as well.
    const int dirFd = ::dirfd(dir);

    int read = 0, kept = 0, gone = 0;
    std::unordered_map<std::string, File> files;
    files.reserve(names.size());
    for (std::string& name : names) {
        struct stat st;
        const bool stated = ::fstatat(dirFd, name.c_str(), &st, 0) == 0;
        const int statError = stated ? 0 : errno;
        // The stamp is taken before the bytes are read: a file altered in between keeps the older
        // stamp and is read again on the next pass.
        const EntryStamp stamp = stated ? StampOf(st) : FailedStamp(statError);
        if (auto it = files_.find(name); it != files_.end() && it->second.stamp == stamp) {
            // Moving the value leaves its key in `files_`, which the count of gone files below
            // still needs.
            files.emplace(name, std::move(it->second));
            ++kept;
            continue;
        }
        ++read;
        File file;
        file.stamp = stamp;
        const Day day = stated ? LocalDayOf(stamp.mtime_seconds) : 0;
        if (!stated) {
            file.season = std::make_shared<SeasonData>(UnreadableSeason(name, ErrnoError(statError), day));
        } else {
            try {
                const std::string bytes = ReadWholeFile(PathOf(name));
                file.season = SeasonOfBytes(name, bytes, day, options_, &file.league);
            } catch (const std::exception&) {
                file.season =
                    std::make_shared<SeasonData>(UnreadableSeason(name, std::current_exception(), day));
            }
        }
        files.emplace(std::move(name), std::move(file));
    }
    // Gone means the name has vanished; an altered file counts as read instead. With a, b, c
    // before and now a untouched, b altered and d new: read 2, kept 1, gone 1.
    for (const auto& [name, file] : files_)
        if (files.find(name) == files.end())
            ++gone;

    bool aliasesChanged = false;
    if (!aliasesThere) {
        aliasesChanged = aliases_.present;
        aliases_ = AliasesState{};
    } else {
        struct stat st;
        const bool stated = ::fstatat(dirFd, std::string(kAliasesFileName).c_str(), &st, 0) == 0;
        const EntryStamp stamp = stated ? StampOf(st) : FailedStamp(errno);
        if (!aliases_.present || !(aliases_.stamp == stamp)) {
            aliasesChanged = true;
            AliasesState state;
            state.present = true;
            state.stamp = stamp;
            try {
                state.aliases = ParseAliases(ReadWholeFile(PathOf(std::string(kAliasesFileName))));
            } catch (const std::exception&) {
                // The stamp is stored along with the error, so a failed alias file is not tried
                // again until its stamp changes; meanwhile no renames apply.
                state.error = std::current_exception();
            }
            aliases_ = std::move(state);
        }
    }
    ::closedir(dir);

    // A previous snapshot with a folder error never counts as the same, so recovering from a
    // broken listing yields a new snapshot even if no file was read.
    const bool same = listed_ && last_ && !last_->folder_error && read == 0 && gone == 0 && !aliasesChanged &&
                      listError == 0;
    files_ = std::move(files);
    listed_ = true;
    if (same) {
        if (changed != nullptr)
            *changed = false;
        // Callers get the very same object, so its read, kept and gone counts are those of the
        // pass that built it.
        return last_;
    }

    // A listing that broke off still yields an archive of the names seen so far, with the error
    // beside it.
    if (listError != 0)
        snapshot->folder_error = ErrnoError(listError);
    std::vector<std::shared_ptr<const SeasonData>> seasons;
    seasons.reserve(files_.size());
    // Keyed by season object, so that each league can be matched to its season in whatever order
    // the built archive holds them.
    std::unordered_map<const SeasonData*, std::shared_ptr<const League>> leagues;
    for (const auto& [name, file] : files_) {
        seasons.push_back(file.season);
        if (file.league)
            leagues.emplace(file.season.get(), file.league);
    }
    snapshot->archive = BuildArchive(std::move(seasons), aliases_.aliases.map);
    snapshot->aliases = aliases_;
    if (options_.keep_leagues) {
        snapshot->leagues.reserve(snapshot->archive.seasons.size());
        for (const auto& season : snapshot->archive.seasons) {
            const auto it = leagues.find(season.get());
            // A null entry keeps `leagues` parallel to the archive's seasons where no league was
            // kept.
            snapshot->leagues.push_back(it == leagues.end() ? nullptr : it->second);
        }
    }
    snapshot->files_read = read;
    snapshot->files_kept = kept;
    snapshot->files_gone = gone;
    last_ = snapshot;
    return snapshot;
}

// A single pass with nothing remembered, so every file is read; the snapshot is shared and
// outlives the local folder object.
std::shared_ptr<const ArchiveSnapshot> ReadArchiveFolder(const std::string& folder,
                                                         const ArchiveReadOptions& options) {
    ArchiveFolder archive(folder, options);
    return archive.Refresh();
}

}  // namespace velmora
