#pragma once
// A small memory file system mounted on a folder for one test, to make a
// full disk for real; unmounted when it goes. Mounting needs root (or the
// mount capability): when it fails, ready() is false and whyNot() says why,
// for the test's GTEST_SKIP message.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

class SmallDisk {
public:
    explicit SmallDisk(const QString& folder, const char* size = "size=64k") : m_folder(folder) {
        if (geteuid() != 0) {
            m_whyNot = QStringLiteral("mounting a small tmpfs needs root; full-disk behaviour not checked");
            return;
        }
        QDir().mkpath(folder);
        const QByteArray at = QFile::encodeName(folder);
        if (mount("tmpfs", at.constData(), "tmpfs", 0, size) != 0) {
            m_whyNot = QStringLiteral("cannot mount a tmpfs here (%1); full-disk behaviour not checked")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_mounted = true;
    }
    ~SmallDisk() {
        if (m_mounted)
            umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool ready() const { return m_mounted; }
    const QString& whyNot() const { return m_whyNot; }
    QString filePath(const QString& name) const { return m_folder + QLatin1Char('/') + name; }

    // Writes a file named "filler" until the disk refuses more.
    void fill() const {
        QFile filler(filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly))
            return;
        const QByteArray block(4096, 'f');
        for (int i = 0; i < 100000 && filler.write(block) == block.size() && filler.flush(); ++i) {
        }
    }

private:
    QString m_folder;
    QString m_whyNot;
    bool m_mounted = false;
};
