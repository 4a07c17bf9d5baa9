#pragma once
// Makes file permissions hold for this thread while it lives, for root too:
// root (as in most containers and CI) writes a read-only file regardless,
// through the capability CAP_DAC_OVERRIDE, and reads a write-only file or
// lists a folder it may not read through CAP_DAC_READ_SEARCH. Both are taken
// out of the thread's effective set only; they stay permitted and come back
// at the end.
// A process without it is untouched. When the capability cannot be changed,
// ready() is false and whyNot() says why, for the test's GTEST_SKIP message.
#include <QString>
#include <cerrno>
#include <cstring>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class FilePermissionsHold {
public:
    FilePermissionsHold() {
        if (syscall(SYS_capget, &m_header, m_saved) != 0) {
            m_whyNot = whyNotFrom("reading");
            return;
        }
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            reduced[CAP_TO_INDEX(cap)].effective &= ~CAP_TO_MASK(cap);
        if (syscall(SYS_capset, &m_header, reduced) != 0) {
            m_whyNot = whyNotFrom("changing");
            return;
        }
        m_changed = true;
    }
    ~FilePermissionsHold() {
        if (m_changed)
            syscall(SYS_capset, &m_header, m_saved);
    }
    FilePermissionsHold(const FilePermissionsHold&) = delete;
    FilePermissionsHold& operator=(const FilePermissionsHold&) = delete;

    bool ready() const { return m_changed; }
    const QString& whyNot() const { return m_whyNot; }

private:
    static QString whyNotFrom(const char* step) {
        return QStringLiteral("%1 this thread's capabilities failed (%2); file permissions may not hold for root")
            .arg(QLatin1String(step), QString::fromLocal8Bit(std::strerror(errno)));
    }

    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    QString m_whyNot;
    bool m_changed = false;
};
