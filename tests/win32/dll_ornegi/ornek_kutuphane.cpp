// A DLL that is not the system's, for the install's DLL rule (dll_kurali.cmake).
extern "C" __declspec(dllexport) int ornek_deger() { return 7; }
