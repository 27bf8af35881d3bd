#pragma once
// Internal to the file layer (replace_file.cpp): the system calls a replacement is made of.
// Functions returning int give 0 or an errno value.

#include <string>
#include <string_view>
#include <sys/stat.h>

namespace parlex::detail {

std::string FolderOf(const std::string& path);
std::string BaseNameOf(const std::string& path);

// The file a write to `path` lands in: symbolic links followed to their final target, also
// when that target does not exist yet. EACCES for a link the kernel would not follow either:
// one in a sticky folder everyone may write, owned by neither that folder's owner nor us.
int ResolveLinks(const std::string& path, std::string& target);

// The names a save of `target` gives its files beside it: ".NAME.parlex-" for a new file
// (then 8 letters or digits) and ".NAME.parlex-backup-" for a backup, NAME cut to keep
// within NAME_MAX.
std::string TemporaryPrefix(const std::string& target);
std::string BackupPrefix(const std::string& target);

// Creates a new file `prefix` + 8 random letters or digits for writing (`mode` less the
// umask), locked
// with flock(LOCK_EX) for as long as it stays open: the lock is what tells a live save's file
// from a killed one's. The name is returned in `name`.
int CreateLockedFile(const std::string& prefix, mode_t mode, std::string& name, int* fd);

// A random name `prefix` + 8 letters or digits, not checked against the folder.
std::string RandomName(const std::string& prefix);

// Whether `name` is `prefix` followed by 8 letters or digits: a name RandomName gives.
bool IsRandomName(std::string_view name, std::string_view prefix);

// Removes the files of `prefix` + 8 letters or digits in the folder that no process holds
// locked: what a killed save of the same target left. Files we cannot open are left alone.
void RemoveStaleFiles(const std::string& prefix);

// Whether a file with stat data `st` can be replaced by a new file that is the old one whole:
// false for more than one hard link, for an owner or group we may not give a new file, and in
// a sticky folder (`folder`) for a file neither it nor we own.
bool NewFileCanBeTheOld(const struct stat& st, const struct stat& folder);

enum class Carried { Kept, CannotKeep, Failed };

// Gives the file open at `fd` the owner, group, extended attributes (the POSIX ACL among them,
// as system.posix_acl_access) and mode of the file `from` with stat data `st`. CannotKeep when
// the system refuses one of them to us: the new file would not be the old one, and it must not
// replace it. Failed (with `*error`) when the mode cannot be set.
Carried CarryOver(int fd, const std::string& from, const struct stat& st, int* error);

// pwrite of all of `bytes` at `offset`, retried when interrupted.
int WriteAt(int fd, std::string_view bytes, off_t offset);

// Copies the first `size` bytes of `from` to the start of `to`.
int CopyBytes(int from, int to, off_t size);

// fsync of the folder, for the durability of a rename; failures are ignored, as the write has
// succeeded either way.
void SyncFolder(const std::string& folder);

}  // namespace parlex::detail
