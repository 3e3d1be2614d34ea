// A program that loads ornek_kutuphane.dll, or (built without -static) the
// compiler's runtime DLLs: the install's DLL rule must carry or refuse them.
#include <string>

#ifdef DLL_ORNEGI_KUTUPHANE
extern "C" __declspec(dllimport) int ornek_deger();
int main() { return ornek_deger() == 7 ? 0 : 1; }
#else
int main(int argc, char**) { return static_cast<int>(std::to_string(argc).size()) - 1; }
#endif
