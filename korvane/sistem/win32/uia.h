// The part of the UI Automation client interfaces the element query uses.
// MSVC takes them from the Windows SDK; mingw-w64's headers lack them, so for
// that compiler they are declared here from Microsoft's public documentation
// of UIAutomationClient.h: the methods in their interface order. Slots the query
// never calls are declared without arguments and answer E_NOTIMPL, so a fake
// overrides only what it uses; the real object's own table is what calls reach.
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

// CUIAutomation (Windows 7) and CUIAutomation8 (Windows 8 on, with IUIAutomation2).
inline constexpr CLSID CLSID_CUIAutomation_ = {
    0xff48dba4, 0x60ef, 0x4201, {0xaa, 0x87, 0x54, 0x10, 0x3e, 0xef, 0x59, 0x4e}};
inline constexpr CLSID CLSID_CUIAutomation8_ = {
    0xe22ad333, 0xb25f, 0x460c, {0x83, 0xd0, 0x05, 0x81, 0x10, 0x73, 0x95, 0xc9}};
inline constexpr IID IID_IUIAutomation_ = {
    0x30cbe57d, 0xd9d0, 0x452a, {0xab, 0x13, 0x7a, 0xc5, 0xac, 0x48, 0x25, 0xee}};
inline constexpr IID IID_IUIAutomation2_ = {
    0x34723aff, 0x0c9d, 0x49d0, {0x98, 0x96, 0x7a, 0xb5, 0x2d, 0xf8, 0xcd, 0x8a}};
inline constexpr IID IID_IUIAutomationElement_ = {
    0xd22108aa, 0x8ac5, 0x49a5, {0x83, 0x7b, 0x37, 0xbb, 0xb3, 0xd7, 0x59, 0x1e}};
inline constexpr IID IID_IUIAutomationCacheRequest_ = {
    0xb32a92b5, 0xbc25, 0x4078, {0x9c, 0x08, 0xd7, 0xee, 0x95, 0xc4, 0x8e, 0x03}};

// Property ids (UIA_...PropertyId).
inline constexpr int UIA_BoundingRectanglePropertyId_ = 30001;
inline constexpr int UIA_ControlTypePropertyId_ = 30003;
inline constexpr int UIA_NamePropertyId_ = 30005;
inline constexpr int UIA_IsPasswordPropertyId_ = 30019;
inline constexpr int UIA_NativeWindowHandlePropertyId_ = 30020;

// UIA_E_TIMEOUT: a provider did not answer within the client's time-outs.
inline constexpr HRESULT UIA_E_TIMEOUT_ = static_cast<HRESULT>(0x80131505);

#if defined(_MSC_VER)

using ::IUIAutomation;
using ::IUIAutomation2;
using ::IUIAutomationCacheRequest;
using ::IUIAutomationElement;

#else

#define KORVANE_UIA_BOS(ad) \
  virtual HRESULT STDMETHODCALLTYPE ad() { return E_NOTIMPL; }

struct IUIAutomationCacheRequest : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AddProperty(int propertyId) = 0;
  // Later methods are never called through this declaration.
};

struct IUIAutomationElement : public IUnknown {
  KORVANE_UIA_BOS(SetFocus)
  KORVANE_UIA_BOS(GetRuntimeId)
  KORVANE_UIA_BOS(FindFirst)
  KORVANE_UIA_BOS(FindAll)
  KORVANE_UIA_BOS(FindFirstBuildCache)
  KORVANE_UIA_BOS(FindAllBuildCache)
  KORVANE_UIA_BOS(BuildUpdatedCache)
  KORVANE_UIA_BOS(GetCurrentPropertyValue)
  KORVANE_UIA_BOS(GetCurrentPropertyValueEx)
  virtual HRESULT STDMETHODCALLTYPE GetCachedPropertyValue(int propertyId, VARIANT* retVal) = 0;
  // Later methods are never called through this declaration.
};

struct IUIAutomation : public IUnknown {
  KORVANE_UIA_BOS(CompareElements)
  KORVANE_UIA_BOS(CompareRuntimeIds)
  KORVANE_UIA_BOS(GetRootElement)
  KORVANE_UIA_BOS(ElementFromHandle)
  KORVANE_UIA_BOS(ElementFromPoint)
  KORVANE_UIA_BOS(GetFocusedElement)
  KORVANE_UIA_BOS(GetRootElementBuildCache)
  KORVANE_UIA_BOS(ElementFromHandleBuildCache)
  virtual HRESULT STDMETHODCALLTYPE ElementFromPointBuildCache(
      POINT pt, IUIAutomationCacheRequest* cacheRequest, IUIAutomationElement** element) = 0;
  KORVANE_UIA_BOS(GetFocusedElementBuildCache)
  KORVANE_UIA_BOS(CreateTreeWalker)
  KORVANE_UIA_BOS(get_ControlViewWalker)
  KORVANE_UIA_BOS(get_ContentViewWalker)
  KORVANE_UIA_BOS(get_RawViewWalker)
  KORVANE_UIA_BOS(get_RawViewCondition)
  KORVANE_UIA_BOS(get_ControlViewCondition)
  KORVANE_UIA_BOS(get_ContentViewCondition)
  virtual HRESULT STDMETHODCALLTYPE
  CreateCacheRequest(IUIAutomationCacheRequest** cacheRequest) = 0;
  // The rest of IUIAutomation's 55 methods: IUIAutomation2 adds its own after them.
  KORVANE_UIA_BOS(CreateTrueCondition)
  KORVANE_UIA_BOS(CreateFalseCondition)
  KORVANE_UIA_BOS(CreatePropertyCondition)
  KORVANE_UIA_BOS(CreatePropertyConditionEx)
  KORVANE_UIA_BOS(CreateAndCondition)
  KORVANE_UIA_BOS(CreateAndConditionFromArray)
  KORVANE_UIA_BOS(CreateAndConditionFromNativeArray)
  KORVANE_UIA_BOS(CreateOrCondition)
  KORVANE_UIA_BOS(CreateOrConditionFromArray)
  KORVANE_UIA_BOS(CreateOrConditionFromNativeArray)
  KORVANE_UIA_BOS(CreateNotCondition)
  KORVANE_UIA_BOS(AddAutomationEventHandler)
  KORVANE_UIA_BOS(RemoveAutomationEventHandler)
  KORVANE_UIA_BOS(AddPropertyChangedEventHandlerNativeArray)
  KORVANE_UIA_BOS(AddPropertyChangedEventHandler)
  KORVANE_UIA_BOS(RemovePropertyChangedEventHandler)
  KORVANE_UIA_BOS(AddStructureChangedEventHandler)
  KORVANE_UIA_BOS(RemoveStructureChangedEventHandler)
  KORVANE_UIA_BOS(AddFocusChangedEventHandler)
  KORVANE_UIA_BOS(RemoveFocusChangedEventHandler)
  KORVANE_UIA_BOS(RemoveAllEventHandlers)
  KORVANE_UIA_BOS(IntNativeArrayToSafeArray)
  KORVANE_UIA_BOS(IntSafeArrayToNativeArray)
  KORVANE_UIA_BOS(RectToVariant)
  KORVANE_UIA_BOS(VariantToRect)
  KORVANE_UIA_BOS(SafeArrayToRectNativeArray)
  KORVANE_UIA_BOS(CreateProxyFactoryEntry)
  KORVANE_UIA_BOS(get_ProxyFactoryMapping)
  KORVANE_UIA_BOS(GetPropertyProgrammaticName)
  KORVANE_UIA_BOS(GetPatternProgrammaticName)
  KORVANE_UIA_BOS(PollForPotentialSupportedPatterns)
  KORVANE_UIA_BOS(PollForPotentialSupportedProperties)
  KORVANE_UIA_BOS(CheckNotSupported)
  KORVANE_UIA_BOS(get_ReservedNotSupportedValue)
  KORVANE_UIA_BOS(get_ReservedMixedAttributeValue)
  KORVANE_UIA_BOS(ElementFromIAccessible)
  KORVANE_UIA_BOS(ElementFromIAccessibleBuildCache)
};

struct IUIAutomation2 : public IUIAutomation {
  KORVANE_UIA_BOS(get_AutoSetFocus)
  KORVANE_UIA_BOS(put_AutoSetFocus)
  KORVANE_UIA_BOS(get_ConnectionTimeout)
  virtual HRESULT STDMETHODCALLTYPE put_ConnectionTimeout(DWORD timeout) = 0;
  KORVANE_UIA_BOS(get_TransactionTimeout)
  virtual HRESULT STDMETHODCALLTYPE put_TransactionTimeout(DWORD timeout) = 0;
};

#undef KORVANE_UIA_BOS

#endif

}  // namespace korvane::sistem::otomasyon::uia
