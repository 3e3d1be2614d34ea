// The part of the UI Automation client interfaces the element query uses.
// MSVC takes them from the Windows SDK; mingw-w64's headers lack them, so for
// that compiler they are declared here from Microsoft's public documentation
// of UIAutomationClient.h: the methods in their interface order (each slot
// before the last one used is declared, unused ones without arguments).
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After <windows.h>, which they need.
#include <oleauto.h>
#include <unknwn.h>

#if defined(_MSC_VER)
#include <UIAutomation.h>
#endif

namespace korvane::sistem::otomasyon::uia {

// CUIAutomation and IUIAutomation.
inline constexpr CLSID CLSID_CUIAutomation_ = {
    0xff48dba4, 0x60ef, 0x4201, {0xaa, 0x87, 0x54, 0x10, 0x3e, 0xef, 0x59, 0x4e}};
inline constexpr IID IID_IUIAutomation_ = {
    0x30cbe57d, 0xd9d0, 0x452a, {0xab, 0x13, 0x7a, 0xc5, 0xac, 0x48, 0x25, 0xee}};
inline constexpr IID IID_IUIAutomationElement_ = {
    0xd22108aa, 0x8ac5, 0x49a5, {0x83, 0x7b, 0x37, 0xbb, 0xb3, 0xd7, 0x59, 0x1e}};

inline constexpr int UIA_IsPasswordPropertyId_ = 30019;

#if defined(_MSC_VER)

using ::IUIAutomation;
using ::IUIAutomationElement;

#else

struct IUIAutomationElement : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetFocus() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetRuntimeId() = 0;
  virtual HRESULT STDMETHODCALLTYPE FindFirst() = 0;
  virtual HRESULT STDMETHODCALLTYPE FindAll() = 0;
  virtual HRESULT STDMETHODCALLTYPE FindFirstBuildCache() = 0;
  virtual HRESULT STDMETHODCALLTYPE FindAllBuildCache() = 0;
  virtual HRESULT STDMETHODCALLTYPE BuildUpdatedCache() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValue(int propertyId, VARIANT* retVal) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValueEx() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCachedPropertyValue() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCachedPropertyValueEx() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurrentPatternAs() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCachedPatternAs() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurrentPattern() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCachedPattern() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCachedParent() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCachedChildren() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentProcessId() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentControlType(int* retVal) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentLocalizedControlType() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentName(BSTR* retVal) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentAcceleratorKey() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentAccessKey() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentHasKeyboardFocus() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentIsKeyboardFocusable() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentIsEnabled() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentAutomationId() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentClassName() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentHelpText() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentCulture() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentIsControlElement() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentIsContentElement() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentIsPassword() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentNativeWindowHandle() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentItemType() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentIsOffscreen() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentOrientation() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentFrameworkId() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentIsRequiredForForm() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentItemStatus() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentBoundingRectangle(RECT* retVal) = 0;
  // Later methods are never called through this declaration.
};

struct IUIAutomation : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CompareElements() = 0;
  virtual HRESULT STDMETHODCALLTYPE CompareRuntimeIds() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetRootElement() = 0;
  virtual HRESULT STDMETHODCALLTYPE ElementFromHandle() = 0;
  virtual HRESULT STDMETHODCALLTYPE ElementFromPoint(POINT pt, IUIAutomationElement** element) = 0;
  // Later methods are never called through this declaration.
};

#endif

}  // namespace korvane::sistem::otomasyon::uia
