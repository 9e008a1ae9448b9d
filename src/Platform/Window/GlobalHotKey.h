#pragma once

#include <QAbstractNativeEventFilter>
#include <QKeyCombination>

#include <functional>

/// A key combination that works whichever application has the focus, for as long as this object exists.
class GlobalHotKey final : private QAbstractNativeEventFilter {
public:
    /// `keys` is a letter or a digit with modifiers. Holding it down counts as one press.
    GlobalHotKey(QKeyCombination keys, std::function<void()> pressed);
    ~GlobalHotKey() override;

    /// False without an X server, and when another program holds the combination.
    bool isRegistered() const { return m_keyCode != 0; }

private:
    bool grab();
    void ungrab();
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *result) override;

    std::function<void()> m_pressed;
    quint16 m_modifiers;
    quint8 m_keyCode = 0;
    bool m_isDown = false;
    quint32 m_releaseTime = 0;
};
