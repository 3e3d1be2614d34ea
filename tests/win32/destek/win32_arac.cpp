/*
 * Drives Windows for the test programs. It injects mouse and keyboard input, pumps this thread's
 * messages while waiting on a condition, runs child processes and reads their output through a
 * pipe, and reads pixels from image files or from the screen. bekle polls its condition and pumps
 * messages for 10 ms between tries; imleci_tasi waits on the pointer that way. surec_baslat is
 * shared by calistir and Yardimci, and each of them reads the pipe before it waits on or ends the
 * process. KayitDefteriDegeri and IceAktarimDegisimi save the old state in their constructors and
 * restore it in their destructors.
 */
#include "win32_arac.h"

#include <cstring>
#include <sstream>
#include <thread>

#include "dib.h"

namespace sinama {

POINT orta(HWND pencere) {
  RECT r{};
  GetWindowRect(pencere, &r);
  // Integer halving truncates: a window from x 10 to 21 gives 15.
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void fare_olayi(DWORD bayraklar, DWORD zaman, ULONG_PTR ek_bilgi, DWORD veri) {
  INPUT girdi{};
  girdi.type = INPUT_MOUSE;
  girdi.mi.dwFlags = bayraklar;
  // A time of 0 lets the system stamp the event itself.
  girdi.mi.time = zaman;
  girdi.mi.dwExtraInfo = ek_bilgi;
  girdi.mi.mouseData = veri;
  SendInput(1, &girdi, sizeof girdi);
}

bool imleci_tasi(int x, int y) {
  // SetCursorPos is repeated on every poll until GetCursorPos reports exactly (x, y), or until
  // bekle's default 3 s run out.
  return bekle([x, y] {
    SetCursorPos(x, y);
    POINT konum{};
    return GetCursorPos(&konum) && konum.x == x && konum.y == y;
  });
}

void tiklat(int x, int y) {
  // The result is ignored: the button events are sent even if the pointer never reached (x, y).
  imleci_tasi(x, y);
  fare_olayi(MOUSEEVENTF_LEFTDOWN);
  fare_olayi(MOUSEEVENTF_LEFTUP);
}

void tuslara_bas(const std::vector<WORD>& tuslar) {
  std::vector<INPUT> girdiler;
  for (WORD tus : tuslar) {
    INPUT g{};
    g.type = INPUT_KEYBOARD;
    g.ki.wVk = tus;
    girdiler.push_back(g);
  }
  // Releases go in reverse so that modifiers stay down. For example, {VK_CONTROL, 'S'} sends Ctrl
  // down, S down, S up, Ctrl up.
  for (auto it = tuslar.rbegin(); it != tuslar.rend(); ++it) {
    INPUT g{};
    g.type = INPUT_KEYBOARD;
    g.ki.wVk = *it;
    g.ki.dwFlags = KEYEVENTF_KEYUP;
    girdiler.push_back(g);
  }
  // A single SendInput call keeps the whole sequence together, so other input cannot interleave
  // with it.
  SendInput(static_cast<UINT>(girdiler.size()), girdiler.data(), sizeof(INPUT));
}

void mesajlari_isle(std::chrono::milliseconds sure) {
  const auto son = std::chrono::steady_clock::now() + sure;
  // The do/while makes at least one pass even when sure is zero or less.
  do {
    MSG mesaj;
    while (PeekMessageW(&mesaj, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&mesaj);
      DispatchMessageW(&mesaj);
    }
    // The 5 ms sleep keeps the loop from spinning while no messages arrive.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (std::chrono::steady_clock::now() < son);
}

bool bekle(const std::function<bool()>& kosul, std::chrono::milliseconds sure) {
  const auto son = std::chrono::steady_clock::now() + sure;
  // The condition is tested before the clock. It therefore gets one more try after the last pump,
  // and a condition that has turned true wins even when time has just run out.
  while (!kosul()) {
    if (std::chrono::steady_clock::now() >= son) return false;
    mesajlari_isle(std::chrono::milliseconds(10));
  }
  return true;
}

std::filesystem::path program_dizini() {
  wchar_t yol[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, yol, MAX_PATH);
  // n excludes the terminating null, so the wstring holds exactly the path.
  return std::filesystem::path(std::wstring(yol, n)).parent_path();
}

std::filesystem::path gecici_dizin(const std::string& ad) {
  const auto dizin = program_dizini() / "gecici" / ad;
  std::error_code hata;
  // An error from remove_all is ignored, which also covers a folder that isn't there yet.
  // create_directories has no error_code here, so it throws if the folder can't be made.
  std::filesystem::remove_all(dizin, hata);
  std::filesystem::create_directories(dizin);
  return dizin;
}

namespace {

// Starts `komut` with its standard output on a pipe; the read end, or null.
HANDLE surec_baslat(std::wstring komut, PROCESS_INFORMATION* surec) {
  // bInheritHandle TRUE lets the child inherit the write end. The read end is then made
  // non-inheritable so that the child holds no copy of it.
  SECURITY_ATTRIBUTES guvenlik{sizeof guvenlik, nullptr, TRUE};
  HANDLE okuma = nullptr, yazma = nullptr;
  if (!CreatePipe(&okuma, &yazma, &guvenlik, 0)) return nullptr;
  SetHandleInformation(okuma, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW baslangic{};
  baslangic.cb = sizeof baslangic;
  baslangic.dwFlags = STARTF_USESTDHANDLES;
  baslangic.hStdOutput = yazma;
  // The child's stderr and stdin are this process's own.
  baslangic.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  baslangic.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  const BOOL basladi = CreateProcessW(nullptr, komut.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &baslangic, surec);
  // The parent's copy of the write end is closed at once. Once the child has exited, ReadFile on
  // the read end fails, and the read loop in calistir ends.
  CloseHandle(yazma);
  if (!basladi) {
    CloseHandle(okuma);
    return nullptr;
  }
  return okuma;
}

// GDI+ flat functions for reading images back.
extern "C" {
// This struct has the layout of GdiplusStartupInput: version, debug callback, then the two
// suppress flags.
struct GdiplusGirisi {
  UINT32 surum;
  void* geri_cagri;
  BOOL arka_plan_yok;
  BOOL dis_kodlayici_yok;
};
int WINAPI GdiplusStartup(ULONG_PTR*, const GdiplusGirisi*, void*);
int WINAPI GdipCreateBitmapFromFile(const WCHAR*, void**);
int WINAPI GdipGetImageWidth(void*, UINT*);
int WINAPI GdipGetImageHeight(void*, UINT*);
int WINAPI GdipBitmapGetPixel(void*, INT, INT, DWORD*);
int WINAPI GdipDisposeImage(void*);
}

}  // namespace

// Reads until every writer of the pipe is gone. Only then does it wait at most sure for the
// process to exit, killing it with code 1 if it hasn't. The limit does not cover the reading, and
// the output read so far is returned either way.
std::string calistir(const std::wstring& komut, std::chrono::milliseconds sure) {
  PROCESS_INFORMATION surec{};
  HANDLE okuma = surec_baslat(komut, &surec);
  if (!okuma) return {};
  std::string cikti;
  char tampon[4096];
  DWORD okunan;
  while (ReadFile(okuma, tampon, sizeof tampon, &okunan, nullptr) && okunan > 0) {
    cikti.append(tampon, okunan);
  }
  CloseHandle(okuma);
  if (WaitForSingleObject(surec.hProcess, static_cast<DWORD>(sure.count())) != WAIT_OBJECT_0) {
    TerminateProcess(surec.hProcess, 1);
  }
  CloseHandle(surec.hProcess);
  CloseHandle(surec.hThread);
  return cikti;
}

std::wstring bu_program() {
  wchar_t yol[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, yol, MAX_PATH);
  // The quotes keep a path with spaces as one argument.
  return L"\"" + std::wstring(yol, n) + L"\"";
}

std::optional<Goruntu> goruntu_oku(const std::filesystem::path& yol) {
  // GDI+ is started once, on the first call, and its token is not kept. If the start fails, every
  // later call returns nothing.
  static const bool basladi = [] {
    ULONG_PTR belirtec = 0;
    const GdiplusGirisi giris{1, nullptr, FALSE, FALSE};
    return GdiplusStartup(&belirtec, &giris, nullptr) == 0;
  }();
  if (!basladi) return std::nullopt;
  void* bitmap = nullptr;
  // A status of 0 is Ok; any other status means the file could not be decoded.
  if (GdipCreateBitmapFromFile(yol.wstring().c_str(), &bitmap) != 0) return std::nullopt;
  UINT g = 0, h = 0;
  GdipGetImageWidth(bitmap, &g);
  GdipGetImageHeight(bitmap, &h);
  Goruntu goruntu;
  goruntu.genislik = static_cast<int>(g);
  goruntu.yukseklik = static_cast<int>(h);
  goruntu.pikseller.resize(static_cast<std::size_t>(g) * h);
  for (UINT y = 0; y < h; ++y) {
    for (UINT x = 0; x < g; ++x) {
      DWORD renk = 0;
      // The ARGB value is kept whole; Goruntu::renk masks off the alpha byte when reading.
      GdipBitmapGetPixel(bitmap, static_cast<INT>(x), static_cast<INT>(y), &renk);
      goruntu.pikseller[static_cast<std::size_t>(y) * g + x] = renk;
    }
  }
  GdipDisposeImage(bitmap);
  return goruntu;
}

Goruntu ekrandan_oku(const RECT& alan) {
  Goruntu goruntu;
  goruntu.genislik = alan.right - alan.left;
  goruntu.yukseklik = alan.bottom - alan.top;
  // An empty or inverted rectangle returns a 0x0 Goruntu without touching GDI.
  if (goruntu.genislik <= 0 || goruntu.yukseklik <= 0) return {};
  HDC ekran = GetDC(nullptr);
  HDC bellek = CreateCompatibleDC(ekran);
  std::uint32_t* bitler = nullptr;
  // The DIB is top-down, so row 0 of pikseller is the top row of alan.
  HBITMAP bitmap = dib_yap(ekran, goruntu.genislik, goruntu.yukseklik, &bitler);
  HGDIOBJ eski = SelectObject(bellek, bitmap);
  BitBlt(bellek, 0, 0, goruntu.genislik, goruntu.yukseklik, ekran, alan.left, alan.top, SRCCOPY);
  // GdiFlush makes sure BitBlt has finished writing into the DIB before its memory is copied.
  GdiFlush();
  goruntu.pikseller.assign(bitler,
                           bitler + static_cast<std::size_t>(goruntu.genislik) * goruntu.yukseklik);
  // The old object goes back into the DC before the DIB is deleted, because a bitmap still
  // selected into a DC cannot be deleted.
  SelectObject(bellek, eski);
  DeleteObject(bitmap);
  DeleteDC(bellek);
  ReleaseDC(nullptr, ekran);
  return goruntu;
}

KayitDefteriDegeri::KayitDefteriDegeri(HKEY kok, std::wstring anahtar, std::wstring ad,
                                       std::optional<std::wstring> deger)
    : kok_(kok), anahtar_(std::move(anahtar)), ad_(std::move(ad)) {
  // oku runs before any change, so the destructor restores the value as it was.
  oku();
  if (deger) {
    // The size counts the terminating null: L"ab" takes (2 + 1) * 2 = 6 bytes.
    RegSetKeyValueW(kok_, anahtar_.c_str(), ad_.c_str(), REG_SZ, deger->c_str(),
                    static_cast<DWORD>((deger->size() + 1) * sizeof(wchar_t)));
  } else {
    RegDeleteKeyValueW(kok_, anahtar_.c_str(), ad_.c_str());
  }
}

KayitDefteriDegeri::KayitDefteriDegeri(HKEY kok, std::wstring anahtar, std::wstring ad, DWORD deger)
    : kok_(kok), anahtar_(std::move(anahtar)), ad_(std::move(ad)) {
  oku();
  RegSetKeyValueW(kok_, anahtar_.c_str(), ad_.c_str(), REG_DWORD, &deger, sizeof deger);
}

void KayitDefteriDegeri::oku() {
  DWORD boyut = 0;
  // The first call asks only for the type and size. If the value doesn't exist, vardi_ stays false
  // and the destructor deletes the value instead of restoring it. RRF_NOEXPAND keeps expandable
  // strings unexpanded, so they are written back byte for byte.
  if (RegGetValueW(kok_, anahtar_.c_str(), ad_.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &tur_, nullptr,
                   &boyut) != ERROR_SUCCESS) {
    return;
  }
  eski_.resize(boyut);
  vardi_ = RegGetValueW(kok_, anahtar_.c_str(), ad_.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &tur_,
                        eski_.data(), &boyut) == ERROR_SUCCESS;
  // The second call may report fewer bytes than the first, so eski_ is trimmed to what was
  // actually read.
  eski_.resize(boyut);
}

KayitDefteriDegeri::~KayitDefteriDegeri() {
  // Restores the saved type and bytes. When no value was saved, whatever the constructor set is
  // deleted.
  if (vardi_) {
    RegSetKeyValueW(kok_, anahtar_.c_str(), ad_.c_str(), tur_, eski_.data(),
                    static_cast<DWORD>(eski_.size()));
  } else {
    RegDeleteKeyValueW(kok_, anahtar_.c_str(), ad_.c_str());
  }
}

Yardimci::Yardimci(const std::wstring& argumanlar) {
  // Starts yardimci.exe from this program's folder. If it can't start, pencereler stays empty, so
  // hazir() is false.
  HANDLE okuma = surec_baslat(
      L"\"" + (program_dizini() / L"yardimci.exe").wstring() + L"\" " + argumanlar, &surec_);
  if (!okuma) return;
  // One line: the handles in hexadecimal.
  std::string satir;
  char harf;
  DWORD okunan;
  while (ReadFile(okuma, &harf, 1, &okunan, nullptr) && okunan == 1 && harf != '\n') satir += harf;
  CloseHandle(okuma);
  std::istringstream akis(satir);
  unsigned long long deger;
  while (akis >> std::hex >> deger) pencereler.push_back(reinterpret_cast<HWND>(deger));
  // Let the new windows reach the screen.
  mesajlari_isle(std::chrono::milliseconds(300));
}

Yardimci::~Yardimci() {
  // surec_ stays zeroed when the start failed, so there is nothing to end.
  if (!surec_.hProcess) return;
  // A test helper needs no orderly end: its windows go with its process.
  TerminateProcess(surec_.hProcess, 0);
  // Waits up to 3 s for the process to be gone before its handles are closed.
  WaitForSingleObject(surec_.hProcess, 3000);
  CloseHandle(surec_.hProcess);
  CloseHandle(surec_.hThread);
}

namespace {

void yuvaya_yaz(ULONG_PTR* yuva, ULONG_PTR deger) {
  DWORD eski_koruma = 0;
  // The slot may sit in a read-only page, so write access is granted for the store and the
  // previous protection is put back. If VirtualProtect fails, the slot is left unchanged.
  if (!VirtualProtect(yuva, sizeof *yuva, PAGE_READWRITE, &eski_koruma)) return;
  *yuva = deger;
  VirtualProtect(yuva, sizeof *yuva, eski_koruma, &eski_koruma);
}

}  // namespace

IceAktarimDegisimi::IceAktarimDegisimi(const char* kutuphane, const char* islev, void* yerine) {
  // Walks only the main executable's import directory; the import tables of other loaded modules
  // are left alone.
  auto* taban = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(taban);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(taban + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dizin =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (dizin.VirtualAddress == 0) return;
  for (auto* ice = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(taban + dizin.VirtualAddress);
       ice->Name != 0; ++ice) {
    // Library names compare without case, so KERNEL32.dll matches kernel32.dll; function names
    // must match exactly.
    if (_stricmp(reinterpret_cast<const char*>(taban + ice->Name), kutuphane) != 0) continue;
    // OriginalFirstThunk lists the imported names and FirstThunk holds their addresses; the two
    // arrays are walked in step.
    const auto* adlar = reinterpret_cast<const IMAGE_THUNK_DATA*>(taban + ice->OriginalFirstThunk);
    auto* adresler = reinterpret_cast<IMAGE_THUNK_DATA*>(taban + ice->FirstThunk);
    for (; adlar->u1.AddressOfData != 0; ++adlar, ++adresler) {
      // Imports by ordinal carry no name, so they are skipped and can't be redirected.
      if (IMAGE_SNAP_BY_ORDINAL(adlar->u1.Ordinal)) continue;
      const auto* isim =
          reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(taban + adlar->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(isim->Name), islev) != 0) continue;
      // Only the first match is changed. When nothing matches, yuva_ stays null and kuruldu()
      // reports false.
      yuva_ = reinterpret_cast<ULONG_PTR*>(&adresler->u1.Function);
      gercek_ = *yuva_;
      yuvaya_yaz(yuva_, reinterpret_cast<ULONG_PTR>(yerine));
      return;
    }
  }
}

IceAktarimDegisimi::~IceAktarimDegisimi() {
  // Puts the saved address back only when the constructor found the slot.
  if (yuva_) yuvaya_yaz(yuva_, gercek_);
}

BOOL WINAPI dolan_disk_yazmasi(HANDLE dosya, LPCVOID veri, DWORD n, LPDWORD yazilan,
                               LPOVERLAPPED ortusme) {
  // The system's own, not this program's import, which may lead back here.
  static const auto gercek = reinterpret_cast<decltype(&WriteFile)>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "WriteFile")));
  // Passes n / 2 bytes to the real WriteFile and ignores its result; 20 bytes become 10, and 7
  // become 3. *yazilan keeps whatever the real call wrote.
  gercek(dosya, veri, n / 2, yazilan, ortusme);
  SetLastError(ERROR_DISK_FULL);
  return FALSE;
}

}  // namespace sinama
