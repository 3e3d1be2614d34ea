// A FIFO in a file's place, for readers that must never wait on it.
#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace destek {

// Should a reader block on the FIFO all the same, a writer comes and goes after `ms`
// (and every second after that), so the reader sees an empty file and the test
// fails instead of hanging: beklendi() then tells. For a FIFO that a writer must
// never wait on (Bekleyen::yazan), a reader comes and goes instead, and anything
// written meanwhile tells that the writer waited.
class Fifo {
 public:
  enum class Bekleyen { okuyan, yazan };
  explicit Fifo(const QString& yol, int ms = 5000, Bekleyen bekleyen = Bekleyen::okuyan);
  ~Fifo();
  Fifo(const Fifo&) = delete;
  Fifo& operator=(const Fifo&) = delete;

  bool var() const { return var_; }
  bool beklendi() const { return beklendi_; }

 private:
  void izle(int ms);
  bool bekleyen_var();

  QByteArray yol_;
  bool var_;
  Bekleyen bekleyen_;
  std::atomic<bool> beklendi_{false};
  std::mutex kilit_;
  std::condition_variable kosul_;
  bool bitti_ = false;
  std::thread bekci_;
};

}  // namespace destek
