#pragma once
// The backup an in-place save keeps of the old bytes while it writes over them, and how a read
// mends a file whose in-place save was killed: the backup is complete before the first byte
// of the file is overwritten, and it is held under a lock (flock) for as long as the save
// runs; a backup that no process holds is what an interrupted save left, and the file is then
// half new, half old. Each read of a file first puts such a backup's bytes back into it.

#include <string>
#include <sys/stat.h>
#include <vector>

namespace parlex {

// One mend a read made (or had to leave undone).
struct MendNotice {
    std::string file;    // the file as it was read
    std::string backup;  // the backup its previous contents were in
    int error = 0;       // 0: restored and the backup removed; else an errno value: nothing done
};

// The notices of the mends made since the last call, oldest first; safe from any thread.
std::vector<MendNotice> TakeMendNotices();

// "FILE was left half-written by an interrupted save; its previous contents were restored
// from BACKUP", or for a failed mend "...; its previous contents are in BACKUP, which could
// not be restored: REASON".
std::string MendMessage(const MendNotice& notice);

namespace detail {

// Adds a mend a read made to those TakeMendNotices hands over.
void TellMend(MendNotice notice);

// Puts back what an interrupted in-place save of the regular file at `path` left: first the
// backups beside the file (one scan of its folder), then the one in the user's cache folder
// (one stat). 0 when there was none or all were restored; an errno value when one could not
// be, the file is then half-written (the read must fail).
int MendInterruptedSave(const char* path);

// A backup being written for an in-place save of `target` (open at `fd`, stat `st`): the old
// bytes go to a locked file under a temporary name, get the file's owner, group and mode, are
// flushed, and the file is then renamed to its backup name: beside the file where its folder
// takes a new file, else in the user's cache folder. Returns 0 with the backup open and locked
// at `*backupFd` and named `name`, or an errno value with nothing left (`reason` then says
// why in words where the errno value alone would not).
int MakeSaveBackup(const std::string& target, int fd, const struct stat& st, std::string& name, int* backupFd,
                   std::string& reason);

}  // namespace detail
}  // namespace parlex
