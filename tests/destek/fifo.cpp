#include "fifo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <chrono>

namespace destek {

Fifo::Fifo(const QString& yol, int ms, Bekleyen bekleyen)
    : yol_(QFile::encodeName(yol)),
      var_(::mkfifo(yol_.constData(), 0600) == 0),
      bekleyen_(bekleyen) {
  if (var_) bekci_ = std::thread([this, ms] { izle(ms); });
}

Fifo::~Fifo() {
  {
    std::lock_guard<std::mutex> k(kilit_);
    bitti_ = true;
  }
  kosul_.notify_all();
  if (bekci_.joinable()) bekci_.join();
  if (var_) ::unlink(yol_.constData());
}

void Fifo::izle(int ms) {
  std::unique_lock<std::mutex> k(kilit_);
  auto sure = std::chrono::milliseconds(ms);
  while (!kosul_.wait_for(k, sure, [this] { return bitti_; })) {
    if (bekleyen_var()) beklendi_ = true;
    sure = std::chrono::seconds(1);
  }
}

bool Fifo::bekleyen_var() {
  if (bekleyen_ == Bekleyen::okuyan) {
    // Opens only while a reader holds the FIFO open or waits in open().
    const int fd = ::open(yol_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
  }
  // A writer waiting in open() goes on once a reader is there, and writes.
  const int fd = ::open(yol_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  char c;
  const bool yazildi = ::read(fd, &c, 1) > 0;
  ::close(fd);
  return yazildi;
}

}  // namespace destek
