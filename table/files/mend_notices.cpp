// The notices of the mends reads made (save_backup.h), on every platform.
#include <mutex>

#include "platform.h"
#include "save_backup.h"

namespace parlex {

namespace {

std::mutex noticesMutex;
// Grows with each mend until TakeMendNotices empties it; every access holds noticesMutex.
std::vector<MendNotice> notices;

}  // namespace

void detail::TellMend(MendNotice notice) {
    const std::lock_guard<std::mutex> lock(noticesMutex);
    notices.push_back(std::move(notice));
}

std::vector<MendNotice> TakeMendNotices() {
    const std::lock_guard<std::mutex> lock(noticesMutex);
    std::vector<MendNotice> taken;
    // Swapping under the lock hands each notice out once; one added later waits for the next call.
    taken.swap(notices);
    return taken;
}

std::string MendMessage(const MendNotice& notice) {
    std::string message = notice.file + " was left half-written by an interrupted save; its previous contents ";
    // An error of 0 means the backup was put back; otherwise the contents are still in it.
    if (notice.error == 0) return message + "were restored from " + notice.backup;
    return message + "are in " + notice.backup + ", which could not be restored: " + detail::SystemReason(notice.error);
}

}  // namespace parlex
