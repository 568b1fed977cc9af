// What tests of files that are not what they seem share: the peak memory
// of the process, a named pipe that
// cannot hang a test, a sparse file of any size, a folder whose file system
// takes no new file, and a scope that runs as an ordinary user, since root
// may read and write whatever it likes. Pipes, mounts, permission bits and
// users are POSIX's: on Windows a test of them is skipped first
// (Q3V_NEEDS_POSIX), and only the sparse file is made.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#ifdef Q_OS_UNIX
#define Q3V_NEEDS_POSIX(what)
#else
#define Q3V_NEEDS_POSIX(what) QSKIP("needs " what ", which only POSIX systems have")
#endif

namespace Q3VTest {

// A file of the given size that takes no room on disk.
inline bool makeSparseFile(const QString &path, qint64 size, const QByteArray &head = {})
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(head) == head.size() && file.resize(size);
}

// The most memory the process has taken so far, in KiB. Only POSIX's
// getrusage tells it here: elsewhere it stays 0 and the memory goes unchecked.
inline long peakKiB()
{
#ifdef Q_OS_UNIX
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
#else
    return 0;
#endif
}

#ifdef Q_OS_UNIX

// A named pipe that nobody writes to. Opening it for reading waits for a
// writer, so code under test that opens it would hang the test: once
// rescueAfter has passed, a writer opens and closes it again and again until
// the pipe is removed, and the reader sees an empty pipe. A test that checks
// its time then fails instead of hanging.
class Fifo
{
public:
    explicit Fifo(const QString &path, std::chrono::milliseconds rescueAfter = std::chrono::milliseconds(1500))
        : m_path(QFile::encodeName(path))
    {
        m_made = ::mkfifo(m_path.constData(), 0644) == 0;
        m_rescuer = std::thread([this, rescueAfter] {
            const auto due = std::chrono::steady_clock::now() + rescueAfter;
            while (!m_done && std::chrono::steady_clock::now() < due)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            while (!m_done) {
                // Without a reader waiting this fails at once; with one it lets the reader go on.
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    ~Fifo()
    {
        m_done = true;
        m_rescuer.join();
        ::unlink(m_path.constData());
    }
    Fifo(const Fifo &) = delete;
    Fifo &operator=(const Fifo &) = delete;

    bool made() const { return m_made; }

private:
    QByteArray m_path;
    bool m_made = false;
    std::atomic<bool> m_done{false};
    std::thread m_rescuer;
};

// Puts a file system of its own over folder whose inode table is full: it has
// free blocks, but no new file can be made there. The process (a test, or a
// child it starts) gets a mount namespace of its own first, so that nothing
// stays mounted when it ends. Root only: false where it could not be done.
// Nothing is allocated, so that a child may call it between fork and exec.
inline bool mountFullInodeTable(const char *folder)
{
    return ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0
        && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
        && ::mount("none", folder, "tmpfs", 0, "size=1m,nr_inodes=1") == 0;
}

// Whether a process here may mount a file system of its own: root, and not
// in a chroot, where the kernel makes no mount namespace. Asked in a child,
// so that the test's own mounts stay as they are.
inline bool canMountFileSystems()
{
    if (::geteuid() != 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 ? 0
                                                                                                                : 1);
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Within its scope the process is the user "nobody" in the group "nogroup"
// (real and effective, so that access() answers for them too, and without
// root's supplementary groups), when it was root; root again at its end.
// Folders the scope needs must be open to others.
class AsOrdinaryUser
{
public:
    AsOrdinaryUser()
    {
        if (::geteuid() != 0)
            return;
        m_groups.resize(std::size_t(std::max(::getgroups(0, nullptr), 0)));
        m_groups.resize(std::size_t(std::max(::getgroups(int(m_groups.size()), m_groups.data()), 0)));
        m_switched =
            ::setgroups(0, nullptr) == 0 && ::setresgid(Nobody, Nobody, 0) == 0 && ::setresuid(Nobody, Nobody, 0) == 0;
    }
    ~AsOrdinaryUser()
    {
        if (!m_switched)
            return;
        // The rest of the tests would run as the wrong user.
        if (::setresuid(0, 0, 0) != 0 || ::setresgid(0, 0, 0) != 0
            || ::setgroups(m_groups.size(), m_groups.data()) != 0)
            std::abort();
    }
    AsOrdinaryUser(const AsOrdinaryUser &) = delete;
    AsOrdinaryUser &operator=(const AsOrdinaryUser &) = delete;

    // False when the process is root and could not become an ordinary user.
    bool ok() const { return ::geteuid() != 0; }

private:
    static constexpr uid_t Nobody = 65534;
    std::vector<gid_t> m_groups;
    bool m_switched = false;
};

// Lets an ordinary user into a folder that a temporary directory made for root alone.
inline void openToOthers(const QString &folder)
{
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                              | QFileDevice::ReadOther | QFileDevice::ExeOther);
}
#else
// Only named, so that the tests compile: each test of them is skipped first.
class Fifo
{
public:
    explicit Fifo(const QString &, std::chrono::milliseconds = {}) {}
    bool made() const { return false; }
};
class AsOrdinaryUser
{
public:
    bool ok() const { return false; }
};
inline void openToOthers(const QString &) {}
#endif

} // namespace Q3VTest
