#include "korvane/dosya_okuma.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <system_error>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace korvane::dosya_okuma {

namespace {

std::optional<QByteArray> basarisiz(QString* neden, const QString& metin) {
  if (neden) *neden = metin;
  return std::nullopt;
}

#ifndef Q_OS_WIN
// The system's reason; Qt's own error texts carry the path.
QString sistem_nedeni(int hata) {
  return QString::fromStdString(std::generic_category().message(hata));
}

struct Kapatici {
  int fd;
  ~Kapatici() { ::close(fd); }
};
#endif

}  // namespace

std::optional<QByteArray> oku(const QString& yol, QString* neden) {
#ifdef Q_OS_WIN
  // No FIFOs in the file system's name space here.
  if (!QFileInfo(yol).isFile()) return basarisiz(neden, QStringLiteral("not a regular file"));
  QFile dosya(yol);
  if (!dosya.open(QIODevice::ReadOnly)) return basarisiz(neden, QStringLiteral("cannot be opened"));
  QByteArray veri = dosya.readAll();
  if (dosya.error() != QFileDevice::NoError)
    return basarisiz(neden, QStringLiteral("cannot be read"));
  return veri;
#else
  const QByteArray yerel = QFile::encodeName(yol);
  struct stat st {};
  // Checked before opening so that no device is opened, and again on the open file
  // in case the entry was swapped in between.
  if (::stat(yerel.constData(), &st) != 0) return basarisiz(neden, sistem_nedeni(errno));
  if (!S_ISREG(st.st_mode)) return basarisiz(neden, QStringLiteral("not a regular file"));
  // O_NONBLOCK: opening a FIFO does not wait for a writer.
  const int fd = ::open(yerel.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return basarisiz(neden, sistem_nedeni(errno));
  const Kapatici kapatici{fd};
  if (::fstat(fd, &st) != 0) return basarisiz(neden, sistem_nedeni(errno));
  if (!S_ISREG(st.st_mode)) return basarisiz(neden, QStringLiteral("not a regular file"));
  // Read straight into the array, sized to the file (one more byte to see its
  // end); a file that grows meanwhile is read on to its end.
  QByteArray veri;
  qsizetype dolu = 0;
  veri.resize(static_cast<qsizetype>(st.st_size) + 1);
  for (;;) {
    if (dolu == veri.size()) veri.resize(dolu + std::max<qsizetype>(dolu / 2, 65536));
    const ssize_t n = ::read(fd, veri.data() + dolu, static_cast<std::size_t>(veri.size() - dolu));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return basarisiz(neden, sistem_nedeni(errno));
    }
    dolu += n;
  }
  veri.truncate(dolu);
  return veri;
#endif
}

}  // namespace korvane::dosya_okuma
