/*
 * Answers a screen reader's request for the window's client area with a COM object that presents
 * the window's items as push buttons. AnswerGetObject makes sure the system calls are loaded,
 * creates the object and passes it on; from then on the reader's references keep it alive.
 * Questions about an item are answered from the link's content at the moment of the call, while
 * name, role, state and place of the client area itself come from the system's standard object.
 * Focus and press requests are posted to the window as messages, so they take effect after the
 * call has returned.
 */
#include "platform/backend/windows/Win32Accessible.h"

#include <oleacc.h>

#include <string>

#include "platform/backend/windows/SystemLibrary.h"

namespace backend {
namespace {

// Accessibility and COM are loaded when a screen reader first asks for the window's object:
// most runs have none, and loading them costs every start.
struct AccessibilityCalls {
  // decltype only reads the declared types and does not evaluate its operand, so these members
  // make no load-time import of the functions.
  decltype(&CoInitializeEx) initialize = nullptr;
  decltype(&CreateStdAccessibleObject) createStandard = nullptr;
  decltype(&LresultFromObject) resultFromObject = nullptr;
  decltype(&SysAllocString) allocString = nullptr;
  decltype(&SysAllocStringLen) allocStringLen = nullptr;
  decltype(&VariantInit) variantInit = nullptr;
  // One missing function makes the whole set unusable. AnswerGetObject tests this before it
  // creates an object, which is why ClientAccessible calls the pointers without checking them.
  bool Usable() const {
    return initialize && createStandard && resultFromObject && allocString && allocStringLen &&
           variantInit;
  }
};

// The static is filled at the first call and kept, a failure included, so a library that could not
// be loaded is not tried again. The libraries stay loaded because the pointers lead into them.
const AccessibilityCalls& Accessibility() {
  static const AccessibilityCalls calls = [] {
    AccessibilityCalls found;
    const HMODULE com = LoadSystemLibrary("ole32.dll");
    const HMODULE automation = LoadSystemLibrary("oleaut32.dll");
    const HMODULE accessibility = LoadSystemLibrary("oleacc.dll");
    if (!com || !automation || !accessibility) return found;
    FindFunction(com, "CoInitializeEx", found.initialize);
    FindFunction(accessibility, "CreateStdAccessibleObject", found.createStandard);
    FindFunction(accessibility, "LresultFromObject", found.resultFromObject);
    FindFunction(automation, "SysAllocString", found.allocString);
    FindFunction(automation, "SysAllocStringLen", found.allocStringLen);
    FindFunction(automation, "VariantInit", found.variantInit);
    return found;
  }();
  return calls;
}

// A COM object ends in its own Release, never through a pointer to its interface, which has
// no virtual destructor by design.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// Child ids are 1-based item indexes; CHILDID_SELF (0) is the client area itself.
class ClientAccessible final : public IAccessible {
 public:
  // The link is shared because a reader may hold the object for as long as it likes. Its content
  // can be null, so each use tests it first.
  explicit ClientAccessible(std::shared_ptr<AccessibleLink> link) : link_(std::move(link)) {
    // The result is not looked at: standard_ starts as null, and the methods that forward to it
    // test it.
    Accessibility().createStandard(link_->window, OBJID_CLIENT, IID_IAccessible,
                                   reinterpret_cast<void**>(&standard_));
  }
  ~ClientAccessible() {
    if (standard_) standard_->Release();
  }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
        IsEqualIID(riid, IID_IAccessible)) {
      *object = static_cast<IAccessible*>(this);
      // By COM's rule the caller owns the reference it receives and releases it itself.
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is taken from the decrement's own result, since references_ can no longer be read
    // once the object is deleted.
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch: readers use the interface's own methods.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (!standard_) return E_FAIL;
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    if (!count) return E_POINTER;
    // A reader that still holds the object when the content is gone gets an error rather than a
    // count of zero.
    if (!link_->content) return RPC_E_DISCONNECTED;
    *count = static_cast<LONG>(link_->content->ItemCount());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** dispatch) override {
    if (!dispatch) return E_POINTER;
    *dispatch = nullptr;
    // The buttons are simple elements, known by their child ids alone.
    return ItemOf(child) ? S_FALSE : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!name) return E_POINTER;
    *name = nullptr;
    // The result is set to null beforehand, so that a failing call leaves the reader no string to
    // free.
    if (IsSelf(child)) return standard_ ? standard_->get_accName(child, name) : E_FAIL;
    AccessibleItem item;
    if (!Item(child, item)) return E_INVALIDARG;
    *name = Wide(item.name);
    return *name ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return Nothing(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    return Nothing(child, text);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!role) return E_POINTER;
    Accessibility().variantInit(role);
    if (IsSelf(child)) return standard_ ? standard_->get_accRole(child, role) : E_FAIL;
    // Every item has the same role, so the id is only checked, not looked up.
    if (!ItemOf(child)) return E_INVALIDARG;
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_PUSHBUTTON;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (!state) return E_POINTER;
    Accessibility().variantInit(state);
    if (IsSelf(child)) return standard_ ? standard_->get_accState(child, state) : E_FAIL;
    AccessibleItem item;
    if (!Item(child, item)) return E_INVALIDARG;
    state->vt = VT_I4;
    state->lVal = STATE_SYSTEM_FOCUSABLE | (item.focused ? STATE_SYSTEM_FOCUSED : 0) |
                  (item.hot ? STATE_SYSTEM_HOTTRACKED : 0);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return Nothing(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override {
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    return DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return Nothing(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (!focus) return E_POINTER;
    // The variant starts empty and stays so when no item has the focus, which goes with S_FALSE.
    Accessibility().variantInit(focus);
    if (!link_->content) return RPC_E_DISCONNECTED;
    const std::size_t count = link_->content->ItemCount();
    for (std::size_t index = 0; index < count; ++index) {
      if (!link_->content->Item(index).focused) continue;
      focus->vt = VT_I4;
      // Indexes count from 0 and child ids from 1: the item at index 2 is reported as child 3.
      focus->lVal = static_cast<LONG>(index + 1);
      return S_OK;
    }
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (!selection) return E_POINTER;
    Accessibility().variantInit(selection);
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (!action) return E_POINTER;
    *action = nullptr;
    if (IsSelf(child)) return S_FALSE;
    if (!ItemOf(child)) return E_INVALIDARG;
    *action = Accessibility().allocString(L"Press");
    return *action ? S_OK : E_OUTOFMEMORY;
  }
  // The buttons can take the focus, and nothing can be selected.
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    const std::size_t item = ItemOf(child);
    if (!item) return E_INVALIDARG;
    // The flag must stand alone; combined with a selection flag it is refused too.
    if (flags != SELFLAG_TAKEFOCUS) return DISP_E_MEMBERNOTFOUND;
    // The message carries the 0-based index, so child 3 is sent as 2. S_OK does not mean that the
    // focus has moved yet.
    PostMessageA(link_->window, kAccessibleFocusMessage, item - 1, 0);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    if (!left || !top || !width || !height) return E_POINTER;
    if (IsSelf(child))
      return standard_ ? standard_->accLocation(left, top, width, height, child) : E_FAIL;
    AccessibleItem item;
    if (!Item(child, item)) return E_INVALIDARG;
    // Items are placed in client coordinates and readers expect screen coordinates. Only the
    // corner needs converting, as the size is the same in both.
    POINT corner{item.left, item.top};
    ClientToScreen(link_->window, &corner);
    *left = corner.x;
    *top = corner.y;
    *width = item.width;
    *height = item.height;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    if (!end) return E_POINTER;
    Accessibility().variantInit(end);
    if (!link_->content) return RPC_E_DISCONNECTED;
    const auto count = static_cast<LONG>(link_->content->ItemCount());
    // From here on 0 stands for the client area in from, and for no target in to.
    LONG from = IsSelf(start) ? 0 : static_cast<LONG>(ItemOf(start));
    if (!IsSelf(start) && from == 0) return E_INVALIDARG;
    LONG to = 0;
    switch (direction) {
      case NAVDIR_FIRSTCHILD:
        to = IsSelf(start) && count ? 1 : 0;
        break;
      case NAVDIR_LASTCHILD:
        to = IsSelf(start) ? count : 0;
        break;
      case NAVDIR_NEXT:
      case NAVDIR_DOWN:
        // With three items, child 2 leads to 3 and child 3 to 0, the end. The client area, with
        // from 0, gets no target here either.
        to = from && from < count ? from + 1 : 0;
        break;
      case NAVDIR_PREVIOUS:
      case NAVDIR_UP:
        to = from > 1 ? from - 1 : 0;
        break;
      default:
        break;
    }
    if (to == 0) {
      // The client area's own neighbours are known to the standard object alone. A first or last
      // child asked for when there are no items also ends up here.
      if (IsSelf(start) && standard_) return standard_->accNavigate(direction, start, end);
      return S_FALSE;
    }
    end->vt = VT_I4;
    end->lVal = to;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* found) override {
    if (!found) return E_POINTER;
    Accessibility().variantInit(found);
    if (!link_->content) return RPC_E_DISCONNECTED;
    POINT point{x, y};
    ScreenToClient(link_->window, &point);
    RECT client;
    GetClientRect(link_->window, &client);
    if (!PtInRect(&client, point)) return S_FALSE;
    found->vt = VT_I4;
    // A point inside the client area but on no item belongs to the area itself.
    found->lVal = CHILDID_SELF;
    const std::size_t count = link_->content->ItemCount();
    for (std::size_t index = 0; index < count; ++index) {
      const AccessibleItem item = link_->content->Item(index);
      // The right and bottom edges are outside: left 10 and width 20 cover 10 to 29. The loop runs
      // on after a match, so where items overlap the last one is reported.
      if (point.x >= item.left && point.x - item.left < item.width && point.y >= item.top &&
          point.y - item.top < item.height)
        found->lVal = static_cast<LONG>(index + 1);
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (IsSelf(child)) return DISP_E_MEMBERNOTFOUND;
    const std::size_t item = ItemOf(child);
    if (!item) return E_INVALIDARG;
    PostMessageA(link_->window, kAccessiblePressMessage, item - 1, 0);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  static bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
  }
  // The 1-based item the child id names, or 0 for none.
  std::size_t ItemOf(const VARIANT& child) const {
    // Without content no id is valid, so callers that rely on this answer E_INVALIDARG then. With
    // three items, ids 1 to 3 pass and 4 gives 0.
    if (child.vt != VT_I4 || child.lVal <= 0 || !link_->content) return 0;
    const auto index = static_cast<std::size_t>(child.lVal);
    return index <= link_->content->ItemCount() ? index : 0;
  }
  // Leaves item untouched when it returns false.
  bool Item(const VARIANT& child, AccessibleItem& item) const {
    const std::size_t index = ItemOf(child);
    if (!index) return false;
    item = link_->content->Item(index - 1);
    return true;
  }
  // For properties the buttons do not have: a valid id gets S_FALSE and a null string, an unknown
  // one an error.
  HRESULT Nothing(const VARIANT& child, BSTR* text) const {
    if (!text) return E_POINTER;
    *text = nullptr;
    return IsSelf(child) || ItemOf(child) ? S_FALSE : E_INVALIDARG;
  }
  // The names come as all desktop text does, in UTF-8 (DesktopText).
  static BSTR Wide(const std::string& text) {
    // The length is counted in UTF-16 units without a terminator, which SysAllocStringLen adds
    // itself.
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    BSTR wide = Accessibility().allocStringLen(nullptr, static_cast<UINT>(length));
    // An empty name still yields an allocated, empty string, so that null means only that memory
    // ran out.
    if (wide && length)
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide, length);
    return wide;
  }

  // Starts at 1 for the creator, which gives that reference back in AnswerGetObject.
  LONG references_ = 1;
  std::shared_ptr<AccessibleLink> link_;
  IAccessible* standard_ = nullptr;  // the system's own object for the client area
};

#pragma GCC diagnostic pop

}  // namespace

// Returns 0, meaning no object, when the system calls cannot be had. The object stands for the
// client area whatever the request named, since only wParam is passed in.
LRESULT AnswerGetObject(const std::shared_ptr<AccessibleLink>& link, WPARAM wParam) {
  // The object goes to the reader's process through COM, on the window's thread.
  if (!Accessibility().Usable()) return 0;
  // Being static, this runs at the first request only. The result is kept just to hold the static
  // and decides nothing.
  static const HRESULT com = Accessibility().initialize(nullptr, COINIT_APARTMENTTHREADED);
  static_cast<void>(com);
  auto* accessible = new ClientAccessible(link);
  const LRESULT answer = Accessibility().resultFromObject(IID_IAccessible, wParam, accessible);
  // LresultFromObject takes the references it needs, so the creator's is dropped here. If it took
  // none, this deletes the object.
  accessible->Release();
  return answer;
}

}  // namespace backend
