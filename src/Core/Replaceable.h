#pragma once

#include <utility>

/// Base of a process-wide facility that tests can stand in for.
template <class Facility> class Replaceable {
public:
    /// While this exists, `replacement` is used instead of the real facility.
    class Override {
    public:
        explicit Override(Facility *replacement) : m_previous(std::exchange(s_replacement, replacement)) {}
        Override(const Override &) = delete;
        Override &operator=(const Override &) = delete;
        ~Override() { s_replacement = m_previous; }

    private:
        Facility *m_previous;
    };

    static Facility &replacementOr(Facility &real) { return s_replacement ? *s_replacement : real; }

private:
    static inline Facility *s_replacement = nullptr;
};
