// SIGTERM through a pipe: the handler only writes a byte, which is all a signal
// handler may safely do; the GUI thread's event loop reads it.
#include "korvane/sistem/sonlandirma.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace korvane::sistem::sonlandirma {

namespace {

int yazma_ucu = -1;

extern "C" void sinyal_geldi(int) {
  const int eski = errno;
  const char bayt = 1;
  // A full pipe already holds a request.
  [[maybe_unused]] const ssize_t n = ::write(yazma_ucu, &bayt, 1);
  errno = eski;
}

}  // namespace

bool izle(std::function<void()> istek) {
  if (yazma_ucu >= 0 || !QCoreApplication::instance()) return false;
  int uclar[2];
  if (::pipe2(uclar, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  yazma_ucu = uclar[1];
  auto* bildirici =
      new QSocketNotifier(uclar[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(bildirici, &QSocketNotifier::activated, bildirici,
                   [okuma_ucu = uclar[0], istek = std::move(istek)] {
                     char tampon[16];
                     while (::read(okuma_ucu, tampon, sizeof tampon) > 0) {
                     }
                     istek();
                   });
  struct sigaction eylem {};
  eylem.sa_handler = sinyal_geldi;
  sigemptyset(&eylem.sa_mask);
  eylem.sa_flags = SA_RESTART;
  return ::sigaction(SIGTERM, &eylem, nullptr) == 0;
}

}  // namespace korvane::sistem::sonlandirma
