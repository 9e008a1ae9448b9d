#include "Platform/Window/GlobalHotKey.h"

#include "Platform/Window/X11.h"

#include <xcb/xcb_keysyms.h>

#include <vector>

namespace {

constexpr quint16 capsLock = XCB_MOD_MASK_LOCK;
constexpr quint16 numLock = XCB_MOD_MASK_2;
/// To the server, each state of the lock keys makes another combination.
constexpr quint16 lockStates[] = {0, capsLock, numLock, capsLock | numLock};

quint16 modifierMask(Qt::KeyboardModifiers modifiers)
{
    const auto bit = [=](Qt::KeyboardModifier modifier, int mask) { return modifiers.testFlag(modifier) ? mask : 0; };
    return static_cast<quint16>(bit(Qt::ShiftModifier, XCB_MOD_MASK_SHIFT)
        | bit(Qt::ControlModifier, XCB_MOD_MASK_CONTROL) | bit(Qt::AltModifier, XCB_MOD_MASK_1)
        | bit(Qt::MetaModifier, XCB_MOD_MASK_4));
}

/// 0 if no key of the layout gives it. The symbol of a letter or digit is its character code.
quint8 keyCodeOf(Qt::Key key)
{
    const std::unique_ptr<xcb_key_symbols_t, decltype(&xcb_key_symbols_free)> symbols(
        xcb_key_symbols_alloc(x11::connection()), &xcb_key_symbols_free);
    const auto codes = x11::owned(xcb_key_symbols_get_keycode(symbols.get(), QChar::toLower(char32_t(key))));
    return codes ? *codes : 0;
}

} // namespace

GlobalHotKey::GlobalHotKey(QKeyCombination keys, std::function<void()> pressed)
    : m_pressed(std::move(pressed)), m_modifiers(modifierMask(keys.keyboardModifiers()))
{
    if (x11::connection())
        m_keyCode = keyCodeOf(keys.key());
    if (m_keyCode != 0 && grab())
        qGuiApp->installNativeEventFilter(this);
    else
        ungrab();
}

GlobalHotKey::~GlobalHotKey()
{
    ungrab();
}

bool GlobalHotKey::grab()
{
    // All asked for before any answer is awaited: one round trip to the server rather than one for each.
    std::vector<xcb_void_cookie_t> requests;
    for (const quint16 locks : lockStates) {
        requests.push_back(xcb_grab_key_checked(x11::connection(), false, x11::rootWindow(), m_modifiers | locks,
            m_keyCode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    }
    bool isGrabbed = true;
    for (const xcb_void_cookie_t request : requests)
        isGrabbed = !x11::owned(xcb_request_check(x11::connection(), request)) && isGrabbed;
    return isGrabbed;
}

void GlobalHotKey::ungrab()
{
    if (m_keyCode == 0)
        return;
    for (const quint16 locks : lockStates)
        xcb_ungrab_key(x11::connection(), m_keyCode, x11::rootWindow(), m_modifiers | locks);
    xcb_flush(x11::connection());
    m_keyCode = 0;
}

bool GlobalHotKey::nativeEventFilter(const QByteArray &, void *message, qintptr *)
{
    constexpr quint8 typeBits = 0x7F;
    const auto &key = *static_cast<const xcb_key_press_event_t *>(message);
    const int type = key.response_type & typeBits;
    if ((type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) || key.detail != m_keyCode || key.event != key.root)
        return false;

    // The server repeats a held key as bare presses, or as a release and a press at the same instant.
    const bool wasDown = std::exchange(m_isDown, type == XCB_KEY_PRESS);
    if (type == XCB_KEY_RELEASE)
        m_releaseTime = key.time;
    else if (!wasDown && key.time != m_releaseTime)
        m_pressed();
    return true;
}
