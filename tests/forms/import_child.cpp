// A window that imports a PO file with the making of any process closed to it: a fork, vfork or
// clone of a process (not of a thread) kills it with SIGSYS. Arguments: SOURCE DESTINATION PO
// WAY, WAY "window" (File > Import translation...) or "engine" (the engine's default read,
// which forks for a large file: that the closing works). Prints the status text, or
// "skipped: REASON" where the system cannot close it.

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/sched.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include "DialogService.h"
#include "FilePaths.h"
#include "Main.h"
#include "TableModel.h"
#include "import_translations.h"

namespace {

class ChosenFile : public parlex::DialogService {
public:
    explicit ChosenFile(QString path) : path_(std::move(path)) {}
    parlex::BoxAnswer MessageBox(QWidget*, const QString& text, const QString&, parlex::BoxIcon,
                                 parlex::BoxButtons, parlex::BoxAnswer) override
    {
        std::fprintf(stderr, "import_child: box: %s\n", qPrintable(text));
        return parlex::BoxAnswer::No;
    }
    std::optional<QString> ChooseFileToOpen(QWidget*, const parlex::FileDialogSetup&) override { return path_; }
    std::optional<QString> ChooseFileToSave(QWidget*, const parlex::FileDialogSetup&) override { return {}; }
    std::optional<QFont> ChooseFont(QWidget*, const QFont&) override { return {}; }
    bool OpenDocument(const QString&) override { return true; }

private:
    QString path_;
};

#if defined(__x86_64__)
constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kArch = AUDIT_ARCH_AARCH64;
#endif

// Empty when the filter stands; else why not. clone3 answers ENOSYS, which sends glibc to
// clone, whose flags the filter can read.
std::string CloseProcessMaking()
{
#ifndef __NR_clone3
    return "no clone3 on this system";
#elif !defined(__x86_64__) && !defined(__aarch64__)
    return "no filter for this architecture";
#else
    constexpr unsigned kAllow = SECCOMP_RET_ALLOW, kKill = SECCOMP_RET_KILL_PROCESS;
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, kKill),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
#ifdef __NR_fork
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fork, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, kKill),
#endif
#ifdef __NR_vfork
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_vfork, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, kKill),
#endif
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone3, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, kAllow),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),  // the low half of the flags
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, CLONE_THREAD, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, kAllow),
        BPF_STMT(BPF_RET | BPF_K, kKill),
    };
    const sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        return std::string("seccomp: ") + std::strerror(errno);
    return {};
#endif
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("parlex"));
    if (argc != 5)
        return 2;
    const QString po = QString::fromLocal8Bit(argv[3]);
    TMainForm form(std::make_unique<ChosenFile>(po));
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 3;
    form.Edit1->setText(QString::fromLocal8Bit(argv[1]));
    QTest::mouseClick(form.SpeedButton7, Qt::LeftButton);
    form.Edit2->setText(QString::fromLocal8Bit(argv[2]));
    QTest::mouseClick(form.SpeedButton8, Qt::LeftButton);

    if (const std::string problem = CloseProcessMaking(); !problem.empty()) {
        std::printf("skipped: %s\n", problem.c_str());
        return 0;
    }
    if (std::strcmp(argv[4], "engine") == 0) {
        const auto result = parlex::exchange::ImportTranslationFile(
            form.Table(), form.Model()->Column(parlex::DestinationColumn).charset, FileSystemPath(po), {});
        std::printf("engine read: %s\n", result.error.ok() ? "ok" : result.error.message().c_str());
        return 0;
    }
    form.Importtranslation1->trigger();
    std::printf("%s\n", qPrintable(form.StatusText(0)));
    // Ended without the exit handlers: a leak checker's would make a process of its own.
    std::fflush(stdout);
    std::_Exit(0);
}
