// The Windows side of platform.h and of input_file.h: UTF-8 paths become UTF-16 for the
// wide calls; a file's identity is its volume serial number and file index.
#include "platform.h"

#include <ctime>
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>

#include "huge_pages.h"
#include "input_file.h"
#include "save_backup.h"
#include "win32_file.h"

namespace parlex::detail {

// Measures first, then converts: the first call returns the count of UTF-16 units, the second
// fills a string of that size. "é.txt" is 6 bytes and becomes 5 units. Since the length is passed,
// no terminator is counted. An empty path and malformed UTF-8 both give an empty string, which
// callers must test for, as StatusOf and CreateForAppending do by returning ENOENT.
std::wstring WidePath(const char* path) {
    const int size = static_cast<int>(std::strlen(path));
    if (size == 0) return {};
    const int wide = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, size, nullptr, 0);
    if (wide <= 0) return {};
    std::wstring out(static_cast<std::size_t>(wide), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, size, out.data(), wide);
    return out;
}

// Falls back to the path as it was given whenever a step of the lookup fails, so callers get a
// usable string but not necessarily an absolute one.
std::string FullPath(const std::string& path) {
    const std::wstring wide = WidePath(path);
    if (wide.empty()) return path;
    const DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0) return path;
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    // The sizing call counts the terminator and this one does not: for C:\a they return 5 and 4. A
    // length of size or more means the full path grew between the calls, for instance by a change
    // of the current folder, and the buffer was not filled.
    if (length == 0 || length >= size) return path;
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, full.data(), static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, full.data(), static_cast<int>(length), out.data(), bytes, nullptr, nullptr);
    return out;
}

// Every Windows code comes out as a nonzero errno value, even 0 (no error) through the default, so
// a failed call can't be mistaken for success by callers that test for 0.
int ErrnoOf(unsigned long error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_PATHNAME:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
        case ERROR_PRIVILEGE_NOT_HELD:
            return EACCES;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE:
        case ERROR_UNABLE_TO_REMOVE_REPLACED:
        case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
        case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2:
            return EBUSY;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        default:
            return EIO;
    }
}

// Call it right after the failing call: another Windows call in between, even a CloseHandle, may
// replace the thread's last error.
int LastErrno() { return ErrnoOf(::GetLastError()); }

namespace {

// Largest file size accepted, 4,294,967,295 bytes. It is 64 bits wide so that a larger size from
// the disk is compared whole, not truncated.
constexpr std::uint64_t kMaxBytes = std::numeric_limits<std::uint32_t>::max();
// 100 ns steps from 1601 to 1970.
constexpr std::int64_t kEpochSteps = 116'444'736'000'000'000;

// Joins the two 32-bit halves, then shifts the epoch and scales to nanoseconds:
// 116,444,736,010,000,000 steps are 10,000,000 past 1970, which gives 1,000,000,000 ns, one
// second.
std::int64_t NsSince1970(const FILETIME& time) {
    const std::int64_t steps =
        static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    return (steps - kEpochSteps) * 100;
}

}  // namespace

// Leaves the handle open; the caller closes it. On an error nothing has been written to status.
int StatusOfOpen(HANDLE file, FileStatus* status) {
    BY_HANDLE_FILE_INFORMATION info{};
    // Pipes and consoles have no file information to ask for. They count as success with a default
    // status, so callers have to look at the kind as well as the result.
    if (::GetFileType(file) != FILE_TYPE_DISK) {
        *status = FileStatus{};
        return 0;
    }
    if (!::GetFileInformationByHandle(file, &info)) return LastErrno();
    status->kind = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? FileStatus::Kind::Folder
                                                                       : FileStatus::Kind::Regular;
    status->device = info.dwVolumeSerialNumber;
    // The index comes in two halves; the high one is widened before the shift, or its bits would
    // be lost. High 1 and low 2 give 4,294,967,298.
    status->fileId = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    status->size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    status->modifiedNs = NsSince1970(info.ftLastWriteTime);
    status->links = info.nNumberOfLinks;
    return 0;
}

int StatusOf(const char* path, FileStatus* status) {
    const std::wstring wide = WidePath(path);
    if (wide.empty()) return ENOENT;
    // Attributes first: a name that is no file on a disk (a device, a pipe) is never opened.
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return LastErrno();
    if (attributes & FILE_ATTRIBUTE_DEVICE) {
        *status = FileStatus{};
        return 0;
    }
    // Backup semantics open folders too; no access asked, so nothing is locked.
    const HANDLE file = ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return LastErrno();
    // The error is already an errno value when the handle is closed, so CloseHandle cannot disturb
    // it.
    const int error = StatusOfOpen(file, status);
    ::CloseHandle(file);
    return error;
}

// Makes a single read of at most size bytes, so callers loop until got is 0, which marks the end
// of the file. The size must fit a DWORD.
int ReadAll(HANDLE file, char* buffer, std::size_t size, std::size_t* got) {
    DWORD n = 0;
    if (!::ReadFile(file, buffer, static_cast<DWORD>(size), &n, nullptr)) return LastErrno();
    *got = n;
    return 0;
}

// Returns 0 and a handle the caller must close, or an error with no handle left open and opened
// untouched. Errors are errno values or the special codes of IoResult.
int OpenForReading(const char* path, HANDLE* opened, FileStatus* status) {
    if (const int error = StatusOf(path, status)) return error;
    if (status->kind == FileStatus::Kind::Folder) return EISDIR;
    if (status->kind != FileStatus::Kind::Regular) return IoResult::kNotRegularFile;
    // Comes after the kind is known and before the file is opened for its content, so that no
    // half-written bytes are read. If mending fails, the file is refused.
    if (MendInterruptedSave(path) != 0) return IoResult::kInterruptedSave;
    const HANDLE file = ::CreateFileW(WidePath(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return LastErrno();
    // Asked again through the handle: mending may have changed the file, or another one may have
    // taken its name since StatusOf. From here on status describes the file that is really read.
    int error = StatusOfOpen(file, status);
    if (error == 0 && status->kind != FileStatus::Kind::Regular) error = IoResult::kNotRegularFile;
    if (error == 0 && status->size > kMaxBytes) error = EFBIG;
    if (error != 0) {
        ::CloseHandle(file);
        return error;
    }
    *opened = file;
    return 0;
}

// Collects into a local string and moves it out only at the end, so after an error out is empty
// and info untouched. The status dates from the opening; if the file grows or shrinks during the
// read, its size differs from that of out.
int ReadWholeFile(const char* path, std::string& out, FileStatus* info) {
    out.clear();
    HANDLE file = INVALID_HANDLE_VALUE;
    FileStatus status;
    if (const int error = OpenForReading(path, &file, &status)) return error;
    // Appended piece by piece into a buffer of the file's size, which copes with a file that
    // grows or shrinks meanwhile.
    std::string bytes;
    // OpenForReading has limited the size to kMaxBytes, so the cast loses nothing. An empty file
    // still gets 64 KiB, so the advice below has a buffer to work on.
    bytes.reserve(status.size > 0 ? static_cast<std::size_t>(status.size) : 64 * 1024);
    AdviseHugePages(bytes.data(), bytes.capacity());
    constexpr std::size_t kPieceSize = 64 * 1024;
    const std::unique_ptr<char[]> piece(new char[kPieceSize]);
    int error = 0;
    for (;;) {
        std::size_t got = 0;
        error = ReadAll(file, piece.get(), kPieceSize, &got);
        if (error != 0 || got == 0) break;
        // Written as a subtraction so that nothing overflows; bytes never exceeds kMaxBytes. With
        // 4,294,900,000 bytes held there is room for 67,295: one full piece of 65,536 fits, and a
        // second one ends in EFBIG.
        if (got > kMaxBytes - bytes.size()) {
            error = EFBIG;
            break;
        }
        bytes.append(piece.get(), got);
    }
    ::CloseHandle(file);
    if (error != 0) return error;
    out = std::move(bytes);
    if (info) *info = status;
    return 0;
}

// The view given to onBytes is valid only during that call, as the next read reuses the buffer.
// When a read fails, earlier pieces have already been delivered, so the receiver must drop them on
// a nonzero result.
int StreamWholeFile(const char* path, const std::function<void(std::string_view)>& onBytes, FileStatus* info) {
    HANDLE file = INVALID_HANDLE_VALUE;
    FileStatus status;
    if (const int error = OpenForReading(path, &file, &status)) return error;
    constexpr std::size_t kPieceSize = 1 << 20;
    const std::unique_ptr<char[]> piece(new char[kPieceSize]);
    int error = 0;
    for (;;) {
        std::size_t got = 0;
        error = ReadAll(file, piece.get(), kPieceSize, &got);
        if (error != 0 || got == 0) break;
        onBytes(std::string_view(piece.get(), got));
    }
    ::CloseHandle(file);
    if (error == 0 && info) *info = status;
    return error;
}

// The IoResult codes are tested first because strerror has no text for them. EBUSY is what ErrnoOf
// makes of sharing and lock violations, hence its own wording.
std::string SystemReason(int error) {
    if (error == IoResult::kNotRegularFile) return "Not a regular file";
    if (error == IoResult::kChangedMeanwhile) return "it was changed by another program while it was being saved";
    if (error == IoResult::kInterruptedSave) return "it was left half-written by an interrupted save";
    if (error == EBUSY) return "it is in use by another program";
    const char* text = std::strerror(error);
    return text ? std::string(text) : std::string("error ") + std::to_string(error);
}

int CreateForAppending(const char* path, AppendHandle* handle) {
    const std::wstring wide = WidePath(path);
    if (wide.empty()) return ENOENT;
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    // Invalid attributes usually mean that nothing stands there yet; any other trouble is reported
    // by CreateFileW below.
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_REPARSE_POINT)))
        return IoResult::kNotRegularFile;  // not ours: left as it is
    // An existing file is emptied. Others may read it while the handle is open, but not write,
    // rename or delete it. The handle stays open until CloseAppended.
    const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return LastErrno();
    *handle = reinterpret_cast<AppendHandle>(file);
    return 0;
}

int AppendAll(AppendHandle handle, std::string_view bytes) {
    const HANDLE file = reinterpret_cast<HANDLE>(handle);
    while (!bytes.empty()) {
        // WriteFile counts in a DWORD, so large input goes in steps of at most 1 GiB: 2.5 GiB
        // takes writes of 1, 1 and 0.5. A short write just leaves more for the next round.
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 30));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), want, &written, nullptr)) return LastErrno();
        // Without this, a write that succeeds but takes nothing would loop forever.
        if (written == 0) return EIO;
        bytes.remove_prefix(written);
    }
    return 0;
}

int CutTo(AppendHandle handle, std::uint64_t size) {
    const HANDLE file = reinterpret_cast<HANDLE>(handle);
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(size);
    // SetEndOfFile cuts at the file pointer, so the pointer moves first. It stays there, and the
    // next AppendAll continues at size.
    if (!::SetFilePointerEx(file, at, nullptr, FILE_BEGIN) || !::SetEndOfFile(file)) return LastErrno();
    return 0;
}

int SyncAppended(AppendHandle handle) {
    return ::FlushFileBuffers(reinterpret_cast<HANDLE>(handle)) ? 0 : LastErrno();
}

int SyncFolderOf(const std::string&) { return 0; }

void CloseAppended(AppendHandle handle) { ::CloseHandle(reinterpret_cast<HANDLE>(handle)); }

// The result is dropped, so a missing file is no error. A file from CreateForAppending must be
// closed first, since its handle does not share deletion.
void RemoveFile(const char* path) { (void)::DeleteFileW(WidePath(path).c_str()); }

// On success the file stays and the caller has to remove it. The path comes back in the ANSI code
// page, not in UTF-8 as WidePath expects.
int WriteTemporaryFile(std::string_view bytes, std::string& path) {
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH) return LastErrno();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::wstring name = std::wstring(folder, length) + L"parlex-" +
                            std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(::GetTickCount64()) +
                            L"-" + std::to_wstring(attempt);
        // CREATE_NEW refuses a name that is taken instead of overwriting the file; only that case
        // moves on to the next attempt number.
        const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_TEMPORARY, nullptr);
        if (file == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_FILE_EXISTS) continue;
        if (file == INVALID_HANDLE_VALUE) return LastErrno();
        int error = AppendAll(reinterpret_cast<AppendHandle>(file), bytes);
        ::CloseHandle(file);
        wchar_t shortName[MAX_PATH + 1];
        // Needs the file to exist, so it follows the creation. Short names are normally plain
        // ASCII and survive the ANSI conversion; a volume without them returns the long name.
        const DWORD shortLength = ::GetShortPathNameW(name.c_str(), shortName, MAX_PATH + 1);
        if (error == 0 && (shortLength == 0 || shortLength > MAX_PATH)) error = LastErrno();
        // A file that was only partly written, or has no usable name, is not left behind.
        if (error != 0) {
            ::DeleteFileW(name.c_str());
            return error;
        }
        const int size = ::WideCharToMultiByte(CP_ACP, 0, shortName, static_cast<int>(shortLength), nullptr, 0,
                                               nullptr, nullptr);
        path.assign(static_cast<std::size_t>(size), '\0');
        ::WideCharToMultiByte(CP_ACP, 0, shortName, static_cast<int>(shortLength), path.data(), size, nullptr, nullptr);
        return 0;
    }
    return EEXIST;
}

// The text may have up to 63 characters. If the format yields more, strftime returns 0 and the
// result is empty, not cut off.
std::string UtcNowText(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_s(&utc, &now);
    char text[64];
    return std::string(text, std::strftime(text, sizeof text, format, &utc));
}

}  // namespace parlex::detail

namespace parlex {

// Goes through the same opening as a real read, mending included, but reads no content. The answer
// holds for this moment only; a later read can still fail.
IoResult CheckInputFile(const std::string& path) {
    HANDLE file = INVALID_HANDLE_VALUE;
    FileStatus status;
    if (const int error = detail::OpenForReading(path.c_str(), &file, &status)) return detail::ReadFailure(path, error);
    ::CloseHandle(file);
    return {};
}

}  // namespace parlex
