#include "korvane/sistem/is_parcacigi.h"

#if defined(__linux__)
#include <pthread.h>
#endif

namespace korvane::sistem {

void is_parcacigina_ad_ver([[maybe_unused]] const char* ad) {
#if defined(__linux__)
  pthread_setname_np(pthread_self(), ad);
#endif
}

}  // namespace korvane::sistem
