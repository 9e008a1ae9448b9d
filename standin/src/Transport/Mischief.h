#pragma once

#include "Support/Json.h"
#include "Transport/Delivery.h"

#include <random>

namespace standin {

/// Spoils a share of the replies at random: late, cut off, refused, with damaged bytes or with odd values.
class Mischief {
public:
    Mischief(double share, unsigned seed) : m_strikes(share), m_random(seed) {}

    bool strikes() { return m_strikes(m_random); }
    Delivery spoil(Response response);

private:
    std::size_t below(std::size_t limit);
    void damageBytes(std::string &bytes);
    void distortLine(std::string &line);
    void distort(json::value &value);
    json::value oddValueLike(const json::value &value);

    std::bernoulli_distribution m_strikes;
    std::mt19937 m_random;
};

} // namespace standin
