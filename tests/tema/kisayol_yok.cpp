// Link stand-in while the hotkey manager's own source is not in the tree: the
// library's generated meta-object code names its constructor and destructor, and
// these tests pull that code in. Built only when korvane/sistem/kisayol.cpp is absent.
#include "korvane/sistem/bos/kisayol.cpp"

namespace korvane::sistem::kisayol {

GlobalKisayolYoneticisi::GlobalKisayolYoneticisi(QObject* parent) : QObject(parent) {}
GlobalKisayolYoneticisi::~GlobalKisayolYoneticisi() = default;

}  // namespace korvane::sistem::kisayol
