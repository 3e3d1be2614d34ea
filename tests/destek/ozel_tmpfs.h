// A small tmpfs over a folder, for writes that must fail for want of room.
#pragma once

#include <sched.h>
#include <sys/mount.h>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace destek {

// A tmpfs of `bayt` bytes (and at most `dugum` files and folders, when given) over
// `dizin`, seen by this thread and the processes it starts only: it lives in a mount
// namespace of its own, so a failed test leaves nothing mounted.
class OzelTmpfs {
 public:
  OzelTmpfs(const QString& dizin, qint64 bayt, qint64 dugum = 0)
      : dizin_(QFile::encodeName(dizin)) {
    static const bool ayrildi = unshare(CLONE_NEWNS) == 0 &&
                                mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    QByteArray secenek = "size=" + QByteArray::number(bayt) + ",mode=0700";
    if (dugum > 0) secenek += ",nr_inodes=" + QByteArray::number(dugum);
    bagli_ = ayrildi && mount("tmpfs", dizin_.constData(), "tmpfs", 0, secenek.constData()) == 0;
  }
  ~OzelTmpfs() {
    if (bagli_) umount2(dizin_.constData(), MNT_DETACH);
  }
  OzelTmpfs(const OzelTmpfs&) = delete;
  OzelTmpfs& operator=(const OzelTmpfs&) = delete;
  bool bagli() const { return bagli_; }

 private:
  QByteArray dizin_;
  bool bagli_ = false;
};

}  // namespace destek
