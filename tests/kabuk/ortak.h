// Helpers shared by the shell's tests.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace kabuk_test {

// The layout of one record's line (without its CR LF).
inline const QRegularExpression& satir_deseni() {
  static const QRegularExpression d(
      QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d,\\d{3} "
                     "(DEBUG   |INFO    |WARNING |ERROR   |CRITICAL) korvane(\\.[a-z_0-9.]+)?: "
                     "[^\\r\\n]*$"));
  return d;
}

inline QByteArray oku(const QString& yol) {
  QFile f(yol);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// The file split at CR LF; a trailing empty piece is dropped. `sadece_crlf` turns
// false when a lone CR or LF shows up.
inline QList<QByteArray> satirlar(const QByteArray& veri, bool* sadece_crlf = nullptr) {
  QList<QByteArray> sonuc = veri.split('\n');
  if (!sonuc.isEmpty() && sonuc.last().isEmpty()) sonuc.removeLast();
  bool tamam = veri.isEmpty() || veri.endsWith("\r\n");
  for (QByteArray& s : sonuc) {
    if (!s.endsWith('\r')) tamam = false;
    s.chop(s.endsWith('\r') ? 1 : 0);
    if (s.contains('\r')) tamam = false;
  }
  if (sadece_crlf) *sadece_crlf = tamam;
  return sonuc;
}

inline QString yardimci(const QString& ad) {
  return QCoreApplication::applicationDirPath() + QLatin1Char('/') + ad;
}

// A FIFO in a file's place, for readers that must never wait on it. Should a reader
// block on it all the same, a writer comes and goes after `ms` (and every second after
// that), so the reader sees an empty file and the test fails instead of hanging:
// beklendi() then tells.
class Fifo {
 public:
  explicit Fifo(const QString& yol, int ms = 5000)
      : yol_(QFile::encodeName(yol)), var_(::mkfifo(yol_.constData(), 0600) == 0) {
    if (var_) bekci_ = std::thread([this, ms] { izle(ms); });
  }
  ~Fifo() {
    {
      std::lock_guard<std::mutex> k(kilit_);
      bitti_ = true;
    }
    kosul_.notify_all();
    if (bekci_.joinable()) bekci_.join();
    if (var_) ::unlink(yol_.constData());
  }
  Fifo(const Fifo&) = delete;
  Fifo& operator=(const Fifo&) = delete;

  bool var() const { return var_; }
  bool beklendi() const { return beklendi_; }

 private:
  void izle(int ms) {
    std::unique_lock<std::mutex> k(kilit_);
    auto sure = std::chrono::milliseconds(ms);
    while (!kosul_.wait_for(k, sure, [this] { return bitti_; })) {
      // Opens only while a reader holds the FIFO open or waits in open().
      const int fd = ::open(yol_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        beklendi_ = true;
        ::close(fd);
      }
      sure = std::chrono::seconds(1);
    }
  }

  QByteArray yol_;
  bool var_;
  std::atomic<bool> beklendi_{false};
  std::mutex kilit_;
  std::condition_variable kosul_;
  bool bitti_ = false;
  std::thread bekci_;
};

}  // namespace kabuk_test
