// The message of one connection of the single-instance channel, apart from its
// socket: what the receiver collects and what it acts on. Outside input: any
// process of the user may connect and write anything.
#pragma once

#include <QByteArray>
#include <optional>

namespace korvane::cekirdek::kanal_iletisi {

// The request that brings the running instance to the front.
inline constexpr char GOSTER[] = "goster";
// The largest message, in bytes, the receiver accepts.
inline constexpr qsizetype AZAMI_ILETI = 8192;

// One connection's bytes as they arrive; a message past AZAMI_ILETI is dropped whole.
class IletiAlici {
 public:
  // Takes the bytes read now. False once, when the message goes past the limit:
  // the connection is then to be aborted, and nothing of it is kept.
  bool al(const QByteArray& gelen);
  // The whole message when the connection ends; nothing when it went past the limit.
  std::optional<QByteArray> ileti() const;

 private:
  QByteArray tampon_;
  bool asildi_ = false;
};

// Whether a whole message asks to show the running instance: "goster", byte for byte.
bool goster_mi(const QByteArray& ileti);

}  // namespace korvane::cekirdek::kanal_iletisi
