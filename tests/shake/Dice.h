/*
 * Draws every choice from one generator, so a run repeats only with the same seed and the same
 * order of calls: one draw more shifts all that follow.
 */
#pragma once

#include <QRect>

#include <random>
#include <vector>

/// Every choice of a run, drawn from its seed.
class Dice {
public:
    explicit Dice(unsigned seed) : m_random(seed) {}

    unsigned seed() { return m_random(); }
    int between(int lowest, int highest) { return std::uniform_int_distribution(lowest, highest)(m_random); }
    bool oneIn(int times) { return between(1, times) == 1; }
    // QRect's right and bottom are inclusive, so an empty area breaks between's rule that lowest
    // must not exceed highest.
    QPoint within(QRect area) { return {between(area.left(), area.right()), between(area.top(), area.bottom())}; }

    // `items` must not be empty.
    template <class List> auto among(const List &items) { return std::data(items)[between(0, std::ssize(items) - 1)]; }
    template <class T> T among(std::initializer_list<T> items) { return among<std::initializer_list<T>>(items); }

    /// One of `items`, each as likely as `weightOf` says.
    template <class List, class Weight> auto weighted(const List &items, Weight weightOf)
    {
        std::vector<double> weights;
        for (const auto &item : items)
            weights.push_back(std::invoke(weightOf, item));
        // Weights 1 and 3 give chances of 1/4 and 3/4.
        return items[std::discrete_distribution(weights.begin(), weights.end())(m_random)];
    }

private:
    std::mt19937 m_random;
};
